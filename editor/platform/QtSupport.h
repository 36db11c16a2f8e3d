#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <QIcon>
#include <QRect>
#include <QStringList>

#include "editor/platform/Window.h"

// For this folder's sources and the test driver only.

namespace vorpin {

// Bytes are shown as UTF-8. Those that are not valid in it become private-use characters, so that
// fromQt gives back every text unchanged.
QString toQt(std::string_view bytes);
QStringList toQt(const std::vector<std::string>& texts);
std::string fromQt(const QString& text);

QRect toPixels(const Rect& rect);
QSize toPixels(const Size& size);

QIcon applicationIcon();

// The window over which a new dialog or box opens, or null.
QWidget* ownerWindow();

}  // namespace vorpin
