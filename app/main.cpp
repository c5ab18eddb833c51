/*
 * Hands the command line to program::Run, whose result becomes the exit code.
 */
#include "app/program.h"

int main(int argc, char** argv) { return program::Run(argc, argv); }
