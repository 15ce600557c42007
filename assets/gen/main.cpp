// assetgen: draws every picture and synthesises every sound the client installs.
//
//   assetgen --out <program folder> --res <resource folder> [--sheet <contact sheet.png>]
//
// The program folder receives IMAGES_S, IMAGES_L, IMAGES_X, SOUNDS and the service's WEB; the
// resource folder the files compiled into the client (icons, portraits, button pictures, the
// advertisement strip).
// Output depends only on this code and the installed fonts: no clock, no unseeded randomness.
#include <QCommandLineParser>
#include <QGuiApplication>
#include <cstdio>

#include "advert.h"
#include "boards.h"
#include "contact_sheet.h"
#include "icons.h"
#include "pieces.h"
#include "portraits.h"
#include "preview.h"
#include "sounds.h"
#include "web.h"
#include "writer.h"

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription("Draws the client's pictures and synthesises its sounds.");
    parser.addHelpOption();
    const QCommandLineOption out("out", "Program folder for pictures and sounds.", "dir");
    const QCommandLineOption res("res", "Folder for compiled-in resources.", "dir");
    const QCommandLineOption sheet("sheet", "Also write a contact sheet of every picture.", "png");
    parser.addOptions({out, res, sheet});
    parser.process(app);
    if (!parser.isSet(out) || !parser.isSet(res)) {
        std::fprintf(stderr, "assetgen: --out and --res are required\n");
        return 2;
    }

    assets::ContactSheet contact;
    assets::ContactSheet* review = parser.isSet(sheet) ? &contact : nullptr;
    assets::Writer program(parser.value(out), review);
    assets::Writer resources(parser.value(res), review);
    assets::MakePieces(program, assets::MakeBoards(program));
    assets::MakeSounds(program);
    assets::MakeWebPictures(program, parser.value(out));
    assets::MakePortraits(resources);
    assets::MakeIcons(resources);
    assets::MakeAdvert(resources);

    int failed = 0;
    for (const assets::Writer* w : {&program, &resources})
        for (const QString& f : w->Failures()) {
            std::fprintf(stderr, "assetgen: could not write %s\n", qPrintable(f));
            ++failed;
        }
    if (review) assets::AddBoardPreviews(contact, parser.value(out));
    if (review && !contact.Save(parser.value(sheet))) {
        std::fprintf(stderr, "assetgen: could not write the contact sheet\n");
        ++failed;
    }
    std::printf("assetgen: %d files\n", program.FilesWritten() + resources.FilesWritten());
    return failed == 0 ? 0 : 1;
}
