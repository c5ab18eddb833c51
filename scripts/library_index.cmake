# Builds the script library's index (resource 600, rich text) from its source files and checks it
# against the script files. Run as
#   cmake -DLIBRARY_DIR=<mathscript/library> -DOUT=<index.rtf> [-DEXPECTED_COUNT=n] -P this-file
#
# Layout of the library (kept stable, other branches add scripts to it):
#   <LIBRARY_DIR>/NNN.txt          a library script under its resource id (script #002 is 602.txt),
#                                  602 .. 883, cp1252 text with CR LF line ends
#   <LIBRARY_DIR>/demo/NNNN.txt    the demo scripts 1001.txt .. 1030.txt, same form
#   <LIBRARY_DIR>/index/*.txt      the index sources, taken in the order of their names:
#     00_kopf.txt                  the framed header of usage hints (no line may hold "#")
#     NN_topic.txt                 one topic group each: lines " #NNN: title" (a blank, "#", three
#                                  digits, ":", a blank, the title); any other non-empty line is a
#                                  heading of the group and may not hold "#"
#   The groups follow the header, each after an empty paragraph. Sources are cp1252 text.
#
# The index is one paragraph per line in a fixed-pitch font, bold: header lines dark red, group
# headings blue, the marker "#NNN:" of an entry dark green and its title black.
#
# Checks (the build fails on any): every entry names a number 002..283 once; every entry has its
# script file; every script file 602..883 has its entry; with EXPECTED_COUNT the number of
# entries.

cmake_minimum_required(VERSION 3.20)

if(NOT LIBRARY_DIR OR NOT OUT)
  message(FATAL_ERROR "library_index: LIBRARY_DIR and OUT must be given")
endif()

# One source file as a list of lines: bytes 0x80.. become RTF escapes \'xx, the RTF specials are
# escaped, CR is dropped. The list separator ";" is kept as the placeholder <SEMI>.
function(read_rtf_lines path out)
  file(READ "${path}" hex HEX)
  string(LENGTH "${hex}" n)
  set(lines "")
  set(line "")
  set(i 0)
  while(i LESS n)
    string(SUBSTRING "${hex}" ${i} 2 byte)
    math(EXPR i "${i} + 2")
    math(EXPR code "0x${byte}")
    if(code EQUAL 13)
      continue()
    elseif(code EQUAL 10)
      list(APPEND lines "${line}")
      set(line "")
    elseif(code GREATER_EQUAL 128)
      string(APPEND line "\\'${byte}")
    elseif(code EQUAL 92)
      string(APPEND line "\\\\")
    elseif(code EQUAL 123)
      string(APPEND line "\\{")
    elseif(code EQUAL 125)
      string(APPEND line "\\}")
    elseif(code EQUAL 59)
      string(APPEND line "<SEMI>")
    elseif(code LESS 32)
      string(APPEND line " ")
    else()
      string(ASCII ${code} ch)
      string(APPEND line "${ch}")
    endif()
  endwhile()
  if(NOT line STREQUAL "")
    list(APPEND lines "${line}")
  endif()
  set(${out} "${lines}" PARENT_SCOPE)
endfunction()

file(GLOB sources "${LIBRARY_DIR}/index/*.txt")
list(SORT sources)
if(NOT sources)
  message(FATAL_ERROR "library_index: no index sources in ${LIBRARY_DIR}/index")
endif()

set(rtf "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fmodern\\fcharset0 Courier New;}}")
string(APPEND rtf "{\\colortbl ;\\red128\\green0\\blue0;\\red0\\green0\\blue160;")
string(APPEND rtf "\\red0\\green100\\blue0;\\red0\\green0\\blue0;}\n")
string(APPEND rtf "\\pard\\plain\\f0\\fs20\\b\n")
set(numbers "")
set(first TRUE)
foreach(src ${sources})
  get_filename_component(name "${src}" NAME)
  read_rtf_lines("${src}" lines)
  if(NOT first)
    string(APPEND rtf "\\par\n")
  endif()
  foreach(line IN LISTS lines)
    string(REPLACE "<SEMI>" ";" shown "${line}")
    if(line MATCHES "^ #([0-9][0-9][0-9]): (.*)$")
      set(nnn "${CMAKE_MATCH_1}")
      set(title "${CMAKE_MATCH_2}")
      string(REPLACE "<SEMI>" ";" title "${title}")
      math(EXPR num "1${nnn} - 1000")
      if(num LESS 2 OR num GREATER 283)
        message(FATAL_ERROR "library_index: ${name}: #${nnn} lies outside 002..283")
      endif()
      if("${num}" IN_LIST numbers)
        message(FATAL_ERROR "library_index: ${name}: #${nnn} stands twice in the index")
      endif()
      list(APPEND numbers ${num})
      math(EXPR id "${num} + 600")
      if(NOT EXISTS "${LIBRARY_DIR}/${id}.txt")
        message(FATAL_ERROR "library_index: ${name}: #${nnn} has no script file ${id}.txt")
      endif()
      string(APPEND rtf "\\cf3  #${nnn}:\\cf4  ${title}\\par\n")
    elseif(line MATCHES "#")
      message(FATAL_ERROR "library_index: ${name}: a line that is no entry holds \"#\": ${shown}")
    elseif(first)
      string(APPEND rtf "\\cf1 ${shown}\\par\n")
    elseif(line STREQUAL "")
      string(APPEND rtf "\\par\n")
    else()
      string(APPEND rtf "\\cf2 ${shown}\\par\n")
    endif()
  endforeach()
  set(first FALSE)
endforeach()
string(APPEND rtf "}\n")

file(GLOB scripts RELATIVE "${LIBRARY_DIR}" "${LIBRARY_DIR}/*.txt")
foreach(s ${scripts})
  if(NOT s MATCHES "^([0-9][0-9][0-9])\\.txt$")
    message(FATAL_ERROR "library_index: ${s}: library scripts are named by their id (602.txt)")
  endif()
  set(id "${CMAKE_MATCH_1}")
  math(EXPR num "${id} - 600")
  if(num LESS 2 OR num GREATER 283)
    message(FATAL_ERROR "library_index: ${s}: ids run from 602 to 883")
  endif()
  if(NOT "${num}" IN_LIST numbers)
    message(FATAL_ERROR "library_index: script file ${s} has no entry in the index")
  endif()
endforeach()

list(LENGTH numbers count)
if(EXPECTED_COUNT AND NOT count EQUAL EXPECTED_COUNT)
  message(FATAL_ERROR "library_index: ${count} entries, ${EXPECTED_COUNT} expected")
endif()

file(WRITE "${OUT}.tmp" "${rtf}")
file(COPY_FILE "${OUT}.tmp" "${OUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUT}.tmp")
