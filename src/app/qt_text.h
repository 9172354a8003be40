#pragma once
// The sheet's texts are UTF-8; Qt's are UTF-16.

#include "generator/character_status.h"

#include <QByteArray>
#include <QDir>
#include <QString>

#include <string>
#include <string_view>

namespace duskarn::app {

inline QString qText(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

inline std::string utf8(const QString& text) { return text.toStdString(); }

// Bytes as the core reads them, without a copy.
inline std::string_view view(const QByteArray& bytes) {
    return {bytes.constData(), static_cast<std::size_t>(bytes.size())};
}

// A file's path as a message shows it: set apart from the words around it, since it carries a
// character's name, which may hold anything.
inline QString shownPath(const QString& path) {
    return qText(isolated(utf8(QDir::toNativeSeparators(path))));
}

} // namespace duskarn::app
