#pragma once
// The data-folder paths and the two system tools that the start-up environment needs.
//
// The file-tools unit of the formula library is where these belong; until it publishes them
// they are held here, and the editor unit reaches them only through this header, so moving
// them there changes this file alone.

#include <QString>

namespace data_paths {

inline QString DataRootDir;
inline QString ProtocolDir;
inline QString DataSysDir;
inline QString DataVorDir;
inline QString DataSndDir;
inline QString DataCopyDir;
inline QString DataShowDir;
inline QString DataTextDir;
inline QString DataMathDir;
inline QString DataLogDir;
inline QString LanguageDir;
// The configuration file is looked for in the temporary folder.
inline bool UseTempConfig = false;

// Empties every path (the start values).
void Reset();

// The temporary folder, or "" when there is none.
QString GetTempDir();

// Registers a TrueType font file with the program's font table; false when it cannot.
// Registering the same file again replaces the earlier registration.
bool InstallFont(const QString& fontFile);

}  // namespace data_paths
