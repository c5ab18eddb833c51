// Start-up environment: the show folder with the stored folder, the configuration file and the
// data root with its sub-folders.
#include "formula/ftools_u.h"
#include "formula/wtools_u.h"
#include "mathscript/tedit_u.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/program_end.h"
#include "platform/stored_folder.h"
#include "platform/text.h"

#include <QCoreApplication>

#include <cstdlib>

namespace tedit_u {

namespace files = platform::files;
using platform::text::Trim;

namespace {

std::function<void()>& EndHandler() {
  static std::function<void()> handler;
  return handler;
}

const QString kConfigName = QStringLiteral("zunconfig.txt");
const QString kRootName = QStringLiteral("ZUNDATA");
// The configuration's first line is all that is read of it; this bounds the read.
constexpr qint64 kConfigReadLimit = 4096;

bool Fatal(const QString& message) {
  platform::dialogs::Get().Message(message);
  EndProgram();
  return false;
}

bool FolderFatal(const QString& folder) {
  return Fatal(QStringLiteral("Abbruch: Ordner ") + QChar('\r') + folder + QChar('\r') +
               QStringLiteral("NICHT angelegt !"));
}

// The answer D of the configuration: the file's first line, "?" without a file when the
// temporary folder serves, else the drive asked for. Nothing when the file cannot be read.
std::optional<QString> ConfigAnswer(const QString& path) {
  if (files::Exists(path)) {
    // Only the first line is used: a bounded read of a regular file, so a FIFO or an endless
    // file planted at the name cannot hold up or exhaust the start.
    std::optional<QByteArray> bytes =
        files::ReadSmallFile(path, kConfigReadLimit, files::OverLimit::Cut);
    if (!bytes) return std::nullopt;
    const QStringList lines = platform::text::SplitLines(platform::text::FromCp1252(*bytes));
    return lines.isEmpty() ? QString() : lines.first();
  }
  if (ftools_u::Folders.UseTempConfig) return QStringLiteral("?");
  const QString prompt = QStringLiteral(" Den Datenträger X des Datenordners    \r") +
                         QStringLiteral(" X:\\ZUNDATA auswählen. X = C, D, ...   \r") +
                         QStringLiteral(" \r");
  return platform::dialogs::Get().Input(QStringLiteral(" Datenordner ZUNDATA "), prompt,
                                        QStringLiteral("C"));
}

void SetPathHolders(const QString& root) {
  auto& f = ftools_u::Folders;
  f.DataRootDir = root;
  f.ProtocolDir = root;
  f.DataSysDir = files::JoinPath(root, QStringLiteral("DATASYS"));
  f.DataVorDir = files::JoinPath(root, QStringLiteral("DATAVOR"));
  f.DataSndDir = files::JoinPath(root, QStringLiteral("DATASND"));
  f.DataCopyDir = files::JoinPath(root, QStringLiteral("DATACOPY"));
  f.DataShowDir = files::JoinPath(root, QStringLiteral("DATASHOW"));
  f.DataTextDir = files::JoinPath(root, QStringLiteral("DATATEXT"));
  f.DataMathDir = files::JoinPath(root, QStringLiteral("DATAMATH"));
  f.DataLogDir = files::JoinPath(root, QStringLiteral("DATALOG"));
  f.LanguageDir = files::JoinPath(f.DataSndDir, QStringLiteral("Language"));
}

}  // namespace

void SetEndProgramHandler(std::function<void()> handler) { EndHandler() = std::move(handler); }

void EndProgram() {
  if (EndHandler()) {
    EndHandler()();
    return;
  }
  platform::EndProgram(1);
}

QString StripFolderBackslash(const QString& text) {
  if (text.endsWith(QChar('\\')) || (text.endsWith(QChar('/')) && text.size() > 1))
    return text.left(text.size() - 1);
  return text;
}

bool ReadStoredStartDir() {
  StartEnv.TempFolder = StripFolderBackslash(wtools_u::GetTempDir());
  StartEnv.StartFolder = platform::stored_folder::ShowFolderPath();
  if (StartEnv.StartFolder.isEmpty()) {
    // A refused private folder (planted link, file, another user's folder, TMPDIR missing) ends
    // the program: falling back to the start folder would unpack into, and first clear, a
    // "SHOW" folder of the user's own.
    return Fatal(files::TempRefusalMessage(files::CheckPrivateTempDir()));
  }
  // A creation that does not succeed is not reported: the show then cannot be unpacked, which
  // the packer reports itself. A link planted as "SHOW" is replaced, never followed.
  files::MakeOwnFolder(StartEnv.StartFolder);
  // A stored-folder file that is a link is not read (the packer window replaces it).
  if (files::IsSymLink(files::JoinPath(StartEnv.StartFolder, platform::stored_folder::FileName)))
    return true;
  if (std::optional<QString> stored =
          platform::stored_folder::Read(StartEnv.StartFolder, platform::stored_folder::FileName))
    StartEnv.LastTextFolder = *stored;
  return true;
}

bool SetUpDataFolders() {
  StartEnv.StartFolder = files::CurrentDir();
  files::SetCurrentDir(StartEnv.StartFolder);
  StartEnv.StartFolder = StripFolderBackslash(StartEnv.StartFolder);
  StartEnv.TempFolder = StripFolderBackslash(wtools_u::GetTempDir());

  ftools_u::Folders.UseTempConfig = true;
  QString configPath;
  if (!StartEnv.TempFolder.isEmpty() && files::DirectoryExists(StartEnv.TempFolder)) {
    configPath = files::JoinPath(StartEnv.TempFolder, kConfigName);
  } else {
    ftools_u::Folders.UseTempConfig = false;
    configPath =
        files::JoinPath(StripFolderBackslash(QCoreApplication::applicationDirPath()), kConfigName);
  }

  std::optional<QString> answer = ConfigAnswer(configPath);
  if (!answer) return Fatal(QStringLiteral(" Abbruch:  Verzeichnis-Fehler 1"));
  QString d = platform::text::UpperCase(Trim(*answer));
  if (d.isEmpty()) d = QStringLiteral("!");

  if (d.size() > 1) return Fatal(QStringLiteral(" Abbruch:  Verzeichnis-Fehler 2"));
  const QChar c = d[0];
  const bool isDrive = c >= QChar('A') && c <= QChar('Z');
  if (!isDrive && c != QChar('?')) return Fatal(QStringLiteral(" Abbruch:  Verzeichnis-Fehler 3"));
  if (c == QChar('?') && StartEnv.TempFolder.isEmpty())
    return Fatal(QStringLiteral(" Abbruch:  Verzeichnis-Fehler 4"));

  // A drive letter names a folder of this machine through the platform's drive mapping.
  const QString base = isDrive ? files::DriveRoot(c) : StartEnv.TempFolder;
  if (!files::DirectoryExists(base))
    return Fatal(QStringLiteral(" Abbruch:  Verzeichnis-Fehler 5"));

  const QString root = files::JoinPath(base, kRootName);
  if (files::DirectoryExists(root)) {
    files::SetWritable(root);
  } else if (!files::CreateDir(root)) {
    return FolderFatal(root);
  }

  SetPathHolders(root);
  const auto& f = ftools_u::Folders;
  for (const QString* dir :
       {&f.ProtocolDir, &f.DataSysDir, &f.DataVorDir, &f.DataSndDir, &f.DataCopyDir, &f.DataShowDir,
        &f.DataTextDir, &f.DataMathDir, &f.DataLogDir, &f.LanguageDir})
    if (!files::DirectoryExists(*dir)) files::CreateDir(*dir);
  return true;
}

}  // namespace tedit_u
