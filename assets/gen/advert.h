#pragma once

#include <QImage>

namespace assets {

class Writer;

// The 249 x 65 strip under the board: the program's name and an invitation to the ladder, in
// Simplified or Traditional characters.
QImage AdvertStrip(bool traditional);
// advert.gif and its Traditional twin advert_tc.gif.
void MakeAdvert(Writer& writer);

}  // namespace assets
