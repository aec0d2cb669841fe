// The program's pictures, built in as ready pixel data: the build turns
// resources/pictures/*.png into tables of pixels (kassando_embedpictures),
// so that showing a picture reads no file, decodes nothing and probes no
// image format. Each function wraps its table in a read-only QImage without
// copying it.
#pragma once

#include <QImage>

namespace kassando::pictures {

QImage windowIcon(); // kassando.png: the gold coins of the window and the program
QImage flag();       // flag.png: the European flag of the franc conversion
QImage mark();       // mark.png: the maker's mark of the about box

} // namespace kassando::pictures
