// Board pictures for shared games ("/pub/board.jsp?size=&board=&pieces=&fen=") and the product's
// screenshot thumbnail, drawn from the pictures the build generates beside the programs:
//   type 0 simple, 1 print: WEB/SIMPLE.PNG, WEB/PRINT.PNG with the piece folders SIMPLE0/1 and
//                           PRINT0/1 (0 Simplified, 1 Traditional characters), 40-pixel grid;
//   type 2, 3, 4:           the small, large and extra-large window styles of IMAGES_S, IMAGES_L
//                           and IMAGES_X (grid 40, 56, 72).
// Answers are PNG; a request names its picture completely, so a rendered one is cached.
#pragma once

#include <QImage>
#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace httplib {
struct Request;
struct Response;
}  // namespace httplib

namespace server {

inline constexpr int kPictureTypes = 5;

// A checked picture request: the style indexes and the placement as 90 characters, Black's back
// row first ("KABNRCP" Red, lower case Black, "." empty).
struct PictureRequest {
    int type = 0;
    int board = 0;
    int pieces = 0;
    std::string placement;
};

// Checks the query values. board and pieces may be empty (index 0); size and fen may not. On
// failure returns nullopt and a short reason in error.
std::optional<PictureRequest> ParsePictureRequest(std::string_view size, std::string_view board,
                                                  std::string_view pieces, std::string_view fen,
                                                  std::string& error);

// The folder the service finds its pictures in by default: the folder of its own executable.
std::string ExecutableFolder();

// Draws and caches pictures. Thread-safe; each style picture is loaded once, on first use.
class PictureService {
  public:
    // folder: where IMAGES_S, IMAGES_L, IMAGES_X and WEB are. cacheBytes bounds the rendered PNGs
    // kept in memory.
    explicit PictureService(std::string folder, size_t cacheBytes = 48u << 20);

    struct Picture {
        std::shared_ptr<const std::string> png;
        std::string etag;  // quoted, for the ETag header
    };
    // The picture, or nullopt when a style picture is missing from the folder.
    std::optional<Picture> Render(const PictureRequest& request);

    // The screenshot thumbnail (GIF bytes), or nullopt when it is missing.
    std::optional<Picture> Thumbnail();

    // True when the folder holds every picture file of every type (checked at start for the log).
    bool Complete() const;

  private:
    struct PieceSet {
        QImage pieces[14];  // Red K A B N R C P, then Black
    };
    // Loaded once and kept; nullptr when a file is missing or unreadable.
    std::shared_ptr<const QImage> LoadBoard(int type, int board);
    std::shared_ptr<const PieceSet> LoadPieces(int type, int pieces);

    std::string folder_;
    size_t cacheBytes_;
    std::mutex stylesMutex_;
    std::map<int, std::shared_ptr<const QImage>> boards_;
    std::map<int, std::shared_ptr<const PieceSet>> pieceSets_;

    // Least recently used first.
    std::mutex cacheMutex_;
    std::list<std::pair<std::string, Picture>> order_;
    std::unordered_map<std::string, std::list<std::pair<std::string, Picture>>::iterator> index_;
    size_t cachedBytes_ = 0;

    std::mutex thumbnailMutex_;
    std::optional<Picture> thumbnail_;
};

// Answers GET "/pub/board.jsp": the PNG of the queried position, 400 for a bad query, 503 when
// the style pictures are not installed.
void ServeBoardPicture(PictureService& pictures, const httplib::Request& req,
                       httplib::Response& res);
// Answers GET "/lumbrook/screenshot_thumbnail.gif"; 404 when the file is missing.
void ServeThumbnail(PictureService& pictures, const httplib::Request& req, httplib::Response& res);

}  // namespace server
