# Writes the input of every case of a table (tests/routeNN.cases) to a file
# of its own, DIR/case-NNN, for a seed corpus. Run with LC_ALL=C, so that
# every byte is written as it is: awk -v dir=DIR -f cases.awk TABLE

function hexval(h,    i, v) {
    v = 0
    for (i = 1; i <= 2; i++) v = v * 16 + index("0123456789abcdef", tolower(substr(h, i, 1))) - 1
    return v
}

# Decodes a quoted string with \n \t \r \\ \" \xHH escapes into codes[1..n].
function decode(text,    i, c, n) {
    n = 0
    text = substr(text, 2, length(text) - 2)
    for (i = 1; i <= length(text); i++) {
        c = substr(text, i, 1)
        if (c == "\\") {
            c = substr(text, ++i, 1)
            if (c == "n") code = 10
            else if (c == "t") code = 9
            else if (c == "r") code = 13
            else if (c == "x") { code = hexval(substr(text, i + 1, 2)); i += 2 }
            else code = ord[c]
        } else {
            code = ord[c]
        }
        codes[++n] = code
    }
    return n
}

BEGIN {
    for (i = 1; i < 256; i++) ord[sprintf("%c", i)] = i
    count = 0
    out = ""
}

/^== / {
    if (out != "") close(out)
    out = sprintf("%s/case-%03d", dir, ++count)
    printf "" > out
    inCase = 1
    next
}

!inCase { next }

/^-> / { close(out); out = ""; inCase = 0; next }

/^\.\. / {
    literal = substr($0, 4)
    repeat = 1
    star = match(literal, /" \* [0-9]+$/)
    if (star) {
        repeat = substr(literal, star + 4) + 0
        literal = substr(literal, 1, star)
    }
    n = decode(literal)
    for (r = 0; r < repeat; r++)
        for (i = 1; i <= n; i++) printf "%c", codes[i] > out
    next
}

{ print > out }
