/*
 * Gives the class its destructor out of line, with default behaviour.
 */
#include "report/PrintableDocument.h"

namespace kassando::report {

PrintableDocument::~PrintableDocument() = default;

} // namespace kassando::report
