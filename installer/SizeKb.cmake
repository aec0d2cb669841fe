# What the installed program takes, in KiB, for "Programmes et
# fonctionnalités": the program, its guide, its font and Qt's French texts.
file(GLOB_RECURSE files "${BUILD}/help/*" "${BUILD}/fonts/*" "${BUILD}/translations/*")
set(bytes 0)
foreach(file IN LISTS files ITEMS "${PROGRAM}")
    file(SIZE "${file}" size)
    math(EXPR bytes "${bytes} + ${size}")
endforeach()
math(EXPR kib "(${bytes} + 1023) / 1024")
file(WRITE "${OUTPUT}" "!define SIZE_KB ${kib}\n")
