#pragma once
// The sheet's texts are UTF-8; Qt's are UTF-16.

#include <QByteArray>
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

} // namespace duskarn::app
