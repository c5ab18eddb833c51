#include "mathscript/tedit_u_content.h"

#include "platform/files.h"
#include "platform/text.h"

// The resource list is compiled into a static library: its initialiser must be pulled in by
// hand, and Q_INIT_RESOURCE must stand outside any namespace.
static void InitEditorContentResource() { Q_INIT_RESOURCE(editor_content); }

namespace tedit_u {

namespace {

QString ResourcePath(EditorContent which) {
  switch (which) {
    case EditorContent::HelpText:
      return QStringLiteral(":/editor/hilfe.txt");
    case EditorContent::DemoScripts:
      return QStringLiteral(":/editor/demos.txt");
    case EditorContent::FontSamples:
      return QStringLiteral(":/editor/schriftproben.txt");
  }
  return QString();
}

}  // namespace

QString EditorContentText(EditorContent which) {
  static const bool initialised = [] {
    InitEditorContentResource();
    return true;
  }();
  (void)initialised;
  return platform::text::FromCp1252(
      platform::files::ReadBytes(ResourcePath(which)).value_or(QByteArray()));
}

void LoadEditorContent(platform::Memo* help, platform::RichEdit* demos,
                       platform::RichEdit* fontSamples) {
  if (help) help->SetText(EditorContentText(EditorContent::HelpText));
  for (auto [box, which] : {std::pair{demos, EditorContent::DemoScripts},
                            std::pair{fontSamples, EditorContent::FontSamples}}) {
    if (!box) continue;
    box->SetPlainText(true);
    box->SetText(EditorContentText(which));
  }
}

}  // namespace tedit_u
