#pragma once
// The sheet's texts are UTF-8; Qt's are UTF-16.

#include <QString>

#include <string>
#include <string_view>

namespace duskarn::app {

inline QString qText(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

inline std::string utf8(const QString& text) { return text.toStdString(); }

} // namespace duskarn::app
