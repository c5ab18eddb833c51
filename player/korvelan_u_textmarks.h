#pragma once
// Small text routines of the player: marks in texts, runs of a character, page-mark indents.

#include "platform/richtext/rich_edit.h"

#include <QChar>
#include <QString>

namespace korvelan_u {

int FindMarkFrom(const QString& text, const QString& mark, int start, bool caseSensitive);
int CountMarks(const QString& text, const QString& mark, bool caseSensitive);
QString CollapseRepeatedChar(const QString& text, QChar ch);
QString RepeatString(QChar ch, int n);
int ReplacePageMarks(platform::RichEdit* edit);

}  // namespace korvelan_u
