#pragma once

// The client's compiled-in resources, under the prefix ":/res/":
//   icon1_{16,24,32,48,64,128,256}.png   the program icon (icon group 1)
//   icon8_{32,48}.png                    the quotation icon (group 8)
//   icon15_{32,48}.png                   the smiley-face icon (group 15)
//   advert.htm, advert.gif               the advertisement page and its 249 x 65 strip
//   advert_tc.gif                        the strip in Traditional characters
//   portrait_NN.jpg, portrait_NN_gray.jpg  NN = 00..23, 97 x 121, colour and locked
//   btn24_<name>.png, btn32_<name>.png   game button pictures, name = retract, draw, resign,
//                                        weibo, next
//
// They live in the static library lumbrook_resources; a static library's resources are not
// registered by themselves, so call InitLumbrookResources() once at start-up, before the first
// ":/res/..." path is opened.

#include <QtGlobal>

inline void InitLumbrookResources() { Q_INIT_RESOURCE(lumbrook); }
