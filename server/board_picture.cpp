#include "board_picture.h"

#include <httplib.h>
#include <unistd.h>

#include <QBuffer>
#include <QImageWriter>
#include <QPainter>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "position/board.h"
#include "position/vocabulary.h"
#include "wire.h"

namespace server {
namespace {

// One picture type: where its pictures are and which styles it offers. Paths are made from
// these rows and the service's folder only, never from request text.
struct PictureType {
    const char* folder;
    int pitch;
    std::initializer_list<const char*> boards;
    std::initializer_list<const char*> pieceSets;
    const char* pieceExtension;
};

const PictureType kTypes[kPictureTypes] = {
    {"WEB", 40, {"SIMPLE.PNG"}, {"SIMPLE0", "SIMPLE1"}, ".PNG"},
    {"WEB", 40, {"PRINT.PNG"}, {"PRINT0", "PRINT1"}, ".PNG"},
    {"IMAGES_S",
     40,
     {"WOOD.JPG", "GREEN.JPG", "WHITE.JPG", "SHEET.JPG", "CANVAS.JPG", "DROPS.JPG", "QIANHONG.GIF",
      "XQSTUDIO.GIF", "MOVESKY.GIF"},
     {"WOOD", "DELICATE", "POLISH", "COMIC", "XQSTUDIO", "MOVESKY"},
     ".GIF"},
    {"IMAGES_L",
     56,
     {"WOOD.JPG", "GREEN.JPG", "WHITE.JPG", "SHEET.JPG", "CANVAS.JPG", "DROPS.JPG", "QIANHONG.GIF"},
     {"WOOD", "DELICATE", "POLISH", "COMIC"},
     ".GIF"},
    {"IMAGES_X", 72, {"WOOD.JPG"}, {"COMIC"}, ".GIF"},
};

const char kPieceLetters[] = "KABNRCP";
const char* const kThumbnailPath = "WEB/SCREENSHOT_THUMBNAIL.GIF";
// The first cell's top-left corner, in every size.
constexpr int kCellOrigin = 8;
// Longer than any FEN of a real position in either form.
constexpr size_t kMaxFenLength = 128;

// Picture i of a set (Red K A B N R C P, then Black) as the client names it: "RK.GIF".
std::string PieceFileName(int i, const char* extension) {
    std::string name = i < 7 ? "R" : "B";
    name += position::PieceLetter(i % 7);
    name += extension;
    return name;
}

std::string ETagOf(std::string_view bytes) {
    std::uint64_t hash = 14695981039346656037ull;  // FNV-1a
    for (unsigned char c : bytes) hash = (hash ^ c) * 1099511628211ull;
    char text[24];
    std::snprintf(text, sizeof text, "\"%016llx\"", static_cast<unsigned long long>(hash));
    return text;
}

QImage LoadImage(const std::string& path, QImage::Format format) {
    QImage image;
    if (!image.load(QString::fromStdString(path))) return {};
    return image.convertToFormat(format);
}

std::string EncodePng(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "PNG");
    writer.setQuality(85);
    if (!writer.write(image)) return {};
    return std::string(bytes.constData(), static_cast<size_t>(bytes.size()));
}

bool IsNotModified(const httplib::Request& req, const std::string& etag) {
    const std::string tags = req.get_header_value("If-None-Match");
    return !tags.empty() && (tags == "*" || tags.find(etag) != std::string::npos);
}

// A picture for a query never changes, so browsers and proxies may keep it for good.
void SendPicture(const httplib::Request& req, httplib::Response& res,
                 const PictureService::Picture& picture, const char* type) {
    res.set_header("Cache-Control", "public, max-age=31536000, immutable");
    res.set_header("ETag", picture.etag);
    if (IsNotModified(req, picture.etag)) {
        res.status = 304;
        return;
    }
    res.set_content(*picture.png, type);
}

void BadRequest(httplib::Response& res, const std::string& reason) {
    res.status = 400;
    res.set_content(reason + "\n", "text/plain; charset=UTF-8");
}

}  // namespace

std::optional<PictureRequest> ParsePictureRequest(std::string_view size, std::string_view board,
                                                  std::string_view pieces, std::string_view fen,
                                                  std::string& error) {
    PictureRequest request;
    auto type = ParseInteger(size, 0, kPictureTypes - 1);
    if (!type) {
        error = "size must be 0 to 4";
        return std::nullopt;
    }
    request.type = static_cast<int>(*type);
    const PictureType& row = kTypes[request.type];
    auto boardIndex =
        board.empty() ? std::optional<std::int64_t>(0)
                      : ParseInteger(board, 0, static_cast<std::int64_t>(row.boards.size()) - 1);
    auto pieceIndex =
        pieces.empty()
            ? std::optional<std::int64_t>(0)
            : ParseInteger(pieces, 0, static_cast<std::int64_t>(row.pieceSets.size()) - 1);
    if (!boardIndex || !pieceIndex) {
        error = "board or pieces out of range for size " + std::to_string(request.type);
        return std::nullopt;
    }
    request.board = static_cast<int>(*boardIndex);
    request.pieces = static_cast<int>(*pieceIndex);
    position::Board position;
    if (fen.empty() || fen.size() > kMaxFenLength || !position::SetFen(position, fen)) {
        error = "fen missing or malformed";
        return std::nullopt;
    }
    request.placement.assign(90, '.');
    for (int sq = 0; sq < 256; ++sq) {
        const int pc = position.squares[sq];
        if (pc == 0 || !position::OnBoard(sq)) continue;
        const char letter = kPieceLetters[position::PieceTypeOf(pc)];
        request.placement[(position::SquareY(sq) - 3) * 9 + position::SquareX(sq) - 3] =
            position::SideOf(pc) == position::kRed ? letter : static_cast<char>(letter + 32);
    }
    return request;
}

std::string ExecutableFolder() {
    char path[4096];
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    if (length <= 0) return ".";
    std::string folder(path, static_cast<size_t>(length));
    const size_t slash = folder.rfind('/');
    return slash == std::string::npos ? "." : slash == 0 ? "/" : folder.substr(0, slash);
}

PictureService::PictureService(std::string folder, size_t cacheBytes)
    : folder_(std::move(folder)), cacheBytes_(cacheBytes) {}

std::shared_ptr<const QImage> PictureService::LoadBoard(int type, int board) {
    std::lock_guard lock(stylesMutex_);
    auto& slot = boards_[type * 16 + board];
    if (!slot) {
        const PictureType& row = kTypes[type];
        QImage image = LoadImage(folder_ + "/" + row.folder + "/" + row.boards.begin()[board],
                                 QImage::Format_RGB32);
        if (!image.isNull()) slot = std::make_shared<const QImage>(std::move(image));
    }
    return slot;
}

std::shared_ptr<const PictureService::PieceSet> PictureService::LoadPieces(int type, int pieces) {
    std::lock_guard lock(stylesMutex_);
    auto& slot = pieceSets_[type * 16 + pieces];
    if (!slot) {
        const PictureType& row = kTypes[type];
        const std::string set =
            folder_ + "/" + row.folder + "/" + row.pieceSets.begin()[pieces] + "/";
        auto loaded = std::make_shared<PieceSet>();
        for (int i = 0; i < 14; ++i) {
            loaded->pieces[i] = LoadImage(set + PieceFileName(i, row.pieceExtension),
                                          QImage::Format_ARGB32_Premultiplied);
            if (loaded->pieces[i].isNull()) return nullptr;
        }
        slot = loaded;
    }
    return slot;
}

std::optional<PictureService::Picture> PictureService::Render(const PictureRequest& request) {
    std::string key = std::to_string(request.type) + "/" + std::to_string(request.board) + "/" +
                      std::to_string(request.pieces) + "/" + request.placement;
    {
        std::lock_guard lock(cacheMutex_);
        if (auto found = index_.find(key); found != index_.end()) {
            order_.splice(order_.end(), order_, found->second);
            return found->second->second;
        }
    }
    auto board = LoadBoard(request.type, request.board);
    auto pieces = LoadPieces(request.type, request.pieces);
    if (!board || !pieces) return std::nullopt;
    const int pitch = kTypes[request.type].pitch;
    QImage canvas = board->copy();
    {
        QPainter painter(&canvas);
        for (int cell = 0; cell < 90; ++cell) {
            const char letter = request.placement[cell];
            if (letter == '.') continue;
            const bool black = letter >= 'a';
            const auto type = std::string_view(kPieceLetters)
                                  .find(black ? static_cast<char>(letter - 32) : letter);
            painter.drawImage(kCellOrigin + cell % 9 * pitch, kCellOrigin + cell / 9 * pitch,
                              pieces->pieces[type + (black ? 7 : 0)]);
        }
    }
    std::string png = EncodePng(canvas);
    if (png.empty()) return std::nullopt;
    Picture picture{std::make_shared<const std::string>(std::move(png)), {}};
    picture.etag = ETagOf(*picture.png);

    std::lock_guard lock(cacheMutex_);
    if (index_.count(key) == 0) {
        order_.emplace_back(key, picture);
        index_[key] = std::prev(order_.end());
        cachedBytes_ += picture.png->size();
        while (cachedBytes_ > cacheBytes_ && order_.size() > 1) {
            cachedBytes_ -= order_.front().second.png->size();
            index_.erase(order_.front().first);
            order_.pop_front();
        }
    }
    return picture;
}

std::optional<PictureService::Picture> PictureService::Thumbnail() {
    std::lock_guard lock(thumbnailMutex_);
    if (!thumbnail_) {
        std::ifstream file(folder_ + "/" + kThumbnailPath, std::ios::binary);
        std::ostringstream bytes;
        if (!(bytes << file.rdbuf())) return std::nullopt;
        Picture picture{std::make_shared<const std::string>(bytes.str()), {}};
        picture.etag = ETagOf(*picture.png);
        thumbnail_ = picture;
    }
    return thumbnail_;
}

bool PictureService::Complete() const {
    namespace fs = std::filesystem;
    for (const PictureType& row : kTypes) {
        const fs::path base = fs::path(folder_) / row.folder;
        for (const char* board : row.boards)
            if (!fs::exists(base / board)) return false;
        for (const char* set : row.pieceSets)
            for (int i = 0; i < 14; ++i)
                if (!fs::exists(base / set / PieceFileName(i, row.pieceExtension))) return false;
    }
    return fs::exists(fs::path(folder_) / kThumbnailPath);
}

void ServeBoardPicture(PictureService& pictures, const httplib::Request& req,
                       httplib::Response& res) {
    std::string error;
    auto request =
        ParsePictureRequest(req.get_param_value("size"), req.get_param_value("board"),
                            req.get_param_value("pieces"), req.get_param_value("fen"), error);
    if (!request) return BadRequest(res, error);
    auto picture = pictures.Render(*request);
    if (!picture) {
        res.status = 503;
        res.set_content("board pictures are not installed\n", "text/plain; charset=UTF-8");
        return;
    }
    SendPicture(req, res, *picture, "image/png");
}

void ServeThumbnail(PictureService& pictures, const httplib::Request& req, httplib::Response& res) {
    auto picture = pictures.Thumbnail();
    if (!picture) {
        res.status = 404;
        return;
    }
    SendPicture(req, res, *picture, "image/gif");
}

}  // namespace server
