#include "contact_sheet.h"

#include <QFileInfo>
#include <QPainter>
#include <algorithm>

#include "boards.h"
#include "fonts.h"

namespace assets {
namespace {

constexpr int kSheetWidth = 2400;
constexpr int kGap = 8;
constexpr int kLabel = 14;

QString Group(const QString& path) { return QFileInfo(path).path(); }

QString Label(const QString& path) {
    QString name = QFileInfo(path).fileName();
    for (const char* extension : {".GIF", ".JPG", ".PNG", ".gif", ".jpg", ".png"})
        name.remove(extension);
    return name;
}

// A board-like backdrop under transparent pictures shows how their edges meet a real board.
void Backdrop(QPainter& p, const QRect& r, const QImage& image) {
    if (!image.hasAlphaChannel()) return;
    p.fillRect(r, QColor(214, 178, 120));
    p.fillRect(QRect(r.left(), r.top(), r.width() / 2, r.height()), QColor(90, 120, 80));
}

}  // namespace

void ContactSheet::Add(const QString& relativePath, const QImage& image) {
    // Board files and the sets made for each board appear set out in the previews; listing
    // them one by one as well would bury the page in thousands of near-copies.
    const QStringList parts = relativePath.split('/');
    const bool picturesFolder = relativePath.startsWith("IMAGES_");
    const bool plainPiece = parts.size() == 3 && parts[1] != kTraditionalFolder;
    if (picturesFolder && !plainPiece) return;
    entries_.push_back({relativePath, image});
}

bool ContactSheet::Save(const QString& path) const {
    // Lay out group by group, then paint; two passes keep the image the exact needed height.
    struct Placed {
        const Entry* entry;
        QPoint at;
    };
    std::vector<Placed> placed;
    std::vector<std::pair<QString, int>> headings;
    int x = kGap, y = kGap, rowHeight = 0;
    QString group;
    for (const Entry& e : entries_) {
        const QSize size = e.image.size();
        if (Group(e.path) != group) {
            group = Group(e.path);
            y += rowHeight + (placed.empty() ? 0 : kGap * 2);
            headings.push_back({group, y});
            y += 20;
            x = kGap;
            rowHeight = 0;
        }
        if (x + size.width() > kSheetWidth - kGap) {
            x = kGap;
            y += rowHeight + kGap;
            rowHeight = 0;
        }
        placed.push_back({&e, QPoint(x, y)});
        x += std::max(size.width(), 40) + kGap;
        rowHeight = std::max(rowHeight, size.height() + kLabel);
    }
    QImage sheet(kSheetWidth, y + rowHeight + kGap, QImage::Format_RGB32);
    sheet.fill(QColor(246, 244, 240));
    QPainter p(&sheet);
    QFont label;
    label.setFamilies({"DejaVu Sans", "Noto Sans CJK SC"});
    label.setPixelSize(10);
    QFont heading = label;
    heading.setPixelSize(15);
    heading.setBold(true);
    p.setPen(QColor(40, 40, 40));
    for (const auto& [name, top] : headings) {
        p.setFont(heading);
        p.drawText(kGap, top + 15, name);
    }
    p.setFont(label);
    for (const Placed& item : placed) {
        const QRect r(item.at, item.entry->image.size());
        Backdrop(p, r, item.entry->image);
        p.drawImage(r.topLeft(), item.entry->image);
        p.drawText(QRect(r.left(), r.bottom() + 1, std::max(r.width(), 40), kLabel),
                   Qt::AlignLeft | Qt::AlignVCenter, Label(item.entry->path));
    }
    p.end();
    return sheet.save(path, "PNG");
}

}  // namespace assets
