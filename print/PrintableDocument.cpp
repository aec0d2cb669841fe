/*
 * Gives the printing interface's virtual destructor its one definition, outside the header.
 */
#include "print/PrintableDocument.h"

namespace kassando::print {

PrintableDocument::~PrintableDocument() = default;

} // namespace kassando::print
