/*
 * Converts between the editor's bytes and Qt's strings, and from dialog units to pixels. toQt
 * decodes one character at a time and moves a byte it cannot decode up by kRawByteBase; fromQt
 * moves it back down. Sizes rest on one dialog unit taken from the application's font, so
 * QApplication must exist before toPixels is first called.
 */
#include "editor/platform/QtSupport.h"

#include <algorithm>

#include <QApplication>
#include <QFontMetricsF>
#include <QPainter>

#include "editor/platform/Dialog.h"

namespace vorpin {
namespace {

// The bytes 0x80 to 0xFF stand at this offset.
constexpr char16_t kRawByteBase = 0xF700;

bool isRawByte(QChar character) {
    return character.unicode() >= kRawByteBase + 0x80 && character.unicode() <= kRawByteBase + 0xFF;
}

bool isAscii(char byte) {
    return static_cast<unsigned char>(byte) < 0x80;
}

// The character that the bytes begin with and its length in them.
std::pair<QString, size_t> firstCharacter(std::string_view bytes) {
    const auto lead = static_cast<unsigned char>(bytes.front());
    // The lead byte tells the length. A stray continuation byte such as 0x80 counts as 1 and fails
    // the test below, as does a sequence cut short by the end of the text.
    const size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    const std::string_view sequence = bytes.substr(0, length);
    const QString decoded = QString::fromUtf8(sequence.data(), std::ssize(sequence));
    // Encoding back shows whether the bytes were valid: a lone 0xE9 fails and becomes U+F7E9.
    // Valid text that holds U+F780 is split into raw bytes too, or fromQt would shrink it to the
    // one byte 0x80.
    if (decoded.toStdString() == sequence && !isRawByte(decoded.front()))
        return {decoded, sequence.size()};
    return {QChar(kRawByteBase + lead), 1};
}

QSizeF dialogUnit() {
    const QFontMetricsF font(QApplication::font());
    const QString letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    const qreal averageWidth = font.horizontalAdvance(letters) / static_cast<qreal>(letters.size());
    // An average width of 8 and a height of 15 pixels give a unit of 2 by 2.
    return {averageWidth / 4, (font.height() + 1) / 8};
}

}  // namespace

QString toQt(std::string_view bytes) {
    if (std::all_of(bytes.begin(), bytes.end(), isAscii))
        return QString::fromLatin1(bytes.data(), std::ssize(bytes));
    QString text;
    while (!bytes.empty()) {
        const auto [character, length] = firstCharacter(bytes);
        text += character;
        bytes.remove_prefix(length);
    }
    return text;
}

QStringList toQt(const std::vector<std::string>& texts) {
    QStringList list;
    for (const std::string& text : texts)
        list += toQt(text);
    return list;
}

std::string fromQt(const QString& text) {
    std::string bytes;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (isRawByte(text[i])) {
            // The text between raw bytes is encoded in one piece, so surrogate pairs stay
            // together.
            bytes += text.mid(start, i - start).toStdString();
            bytes += static_cast<char>(text[i].unicode() - kRawByteBase);
            start = i + 1;
        }
    }
    return bytes + text.mid(start).toStdString();
}

QRect toPixels(const Rect& rect) {
    // Converting the edges keeps controls that touch from overlapping by a rounded pixel.
    const QSize topLeft = toPixels(Size{rect.left, rect.top});
    // At 1.5 pixels a unit, left 3 and width 3 give edges 5 and 9, and a neighbour at 6 starts at
    // 9; a width rounded alone would end at 10.
    const QSize bottomRight = toPixels(Size{rect.left + rect.width, rect.top + rect.height});
    return {QPoint(topLeft.width(), topLeft.height()), bottomRight - topLeft};
}

QSize toPixels(const Size& size) {
    // Measured once; a later change of the font does not reach it.
    static const QSizeF unit = dialogUnit();
    return QSizeF(size.width * unit.width(), size.height * unit.height()).toSize();
}

// A chip with four pins on each side.
QIcon applicationIcon() {
    QPixmap picture(128, 128);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0xC9A227));
    // Offsets 32, 50, 68 and 86. The bars cross the whole chip, and the body painted over them
    // leaves 16 pixels at either end as pins.
    for (int offset = 32; offset < 96; offset += 18) {
        painter.drawRoundedRect(offset, 4, 10, 120, 3, 3);
        painter.drawRoundedRect(4, offset, 120, 10, 3, 3);
    }
    painter.setBrush(QColor(0x24483A));
    painter.drawRoundedRect(20, 20, 88, 88, 10, 10);
    painter.setPen(QPen(Qt::white, 10, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPolyline(QPolygon({QPoint(44, 44), QPoint(64, 86), QPoint(84, 44)}));
    // The painter must let go of the picture before it is made into an icon.
    painter.end();
    return picture;
}

QWidget* ownerWindow() {
    const CDialog* dialog = CDialog::active();
    return dialog ? dialog->widget() : nullptr;
}

}  // namespace vorpin
