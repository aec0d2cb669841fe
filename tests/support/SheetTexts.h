// The texts of the counting window's 31 fields, in one list: each row's count
// and line total in screen order, then the grand total.
#pragma once

#include "platform/events/Edit.h"
#include "ui/sheet/TfrmKassando.h"

#include <QStringList>

namespace kassando::test {

inline QStringList sheetTexts(const TfrmKassando &window)
{
    QStringList texts;
    for (std::size_t i = 0; i < kRowCount; ++i)
        texts << window.countField(i)->text() << window.totalField(i)->text();
    texts << window.edTotal()->text();
    return texts;
}

} // namespace kassando::test
