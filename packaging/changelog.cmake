# Turns NEWS into a Debian changelog:
#   cmake -DNEWS=NEWS -DPACKAGE=route -DVERSION=1.0.0 -DMAINTAINER="name <mail>"
#         -DOUTPUT=changelog -P changelog.cmake
# A release in NEWS is a line "route 1.0.0 (2026-12-25)" and items that start
# with "* ", their further lines indented by two spaces; text before the first
# release is a preamble. The latest release must be VERSION, so that a new
# version cannot be packaged with the changes of the one before.
foreach(variable IN ITEMS NEWS PACKAGE VERSION MAINTAINER OUTPUT)
    if(NOT DEFINED ${variable})
        message(FATAL_ERROR "changelog.cmake needs -D${variable}=...")
    endif()
endforeach()

# Lines as a list: the text's own semicolons, and the brackets that would
# hide them, are held as marks meanwhile.
file(READ ${NEWS} content)
string(REPLACE ";" "<semicolon>" content "${content}")
string(REPLACE "[" "<open>" content "${content}")
string(REPLACE "]" "<close>" content "${content}")
string(REPLACE "\n" ";" lines "${content}")

# Debian wants the day of the week beside the date, worked out from it.
function(debian_date year month day output)
    set(offsets 0 3 2 5 0 3 5 1 4 6 2 4)
    math(EXPR index "${month} - 1")
    list(GET offsets ${index} offset)
    set(y ${year})
    if(month LESS 3)
        math(EXPR y "${y} - 1")
    endif()
    math(EXPR weekday "(${y} + ${y} / 4 - ${y} / 100 + ${y} / 400 + ${offset} + ${day}) % 7")
    set(weekdays Sun Mon Tue Wed Thu Fri Sat)
    list(GET weekdays ${weekday} weekdayName)
    set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
    list(GET months ${index} monthName)
    set(${output} "${weekdayName}, ${day} ${monthName} ${year} 00:00:00 +0000" PARENT_SCOPE)
endfunction()

set(text "")
set(trailer "")
set(latest "")
set(number 0)
foreach(line IN LISTS lines)
    math(EXPR number "${number} + 1")
    if(line MATCHES "^${PACKAGE} ([0-9][0-9.]*) \\(([0-9][0-9][0-9][0-9])-([0-9][0-9])-([0-9][0-9])\\)$")
        set(version ${CMAKE_MATCH_1})
        math(EXPR month "${CMAKE_MATCH_3}")
        math(EXPR day "${CMAKE_MATCH_4}")
        debian_date(${CMAKE_MATCH_2} ${month} ${day} date)
        if(latest STREQUAL "")
            set(latest ${version})
        endif()
        string(APPEND text "${trailer}${PACKAGE} (${version}) unstable; urgency=medium\n\n")
        set(trailer "\n -- ${MAINTAINER}  ${date}\n\n")
    elseif(latest STREQUAL "")
        # the preamble
    elseif(line MATCHES "^\\* (.+)$")
        string(APPEND text "  * ${CMAKE_MATCH_1}\n")
    elseif(line MATCHES "^  ([^ ].*)$")
        string(APPEND text "    ${CMAKE_MATCH_1}\n")
    elseif(NOT line STREQUAL "")
        message(FATAL_ERROR "${NEWS}:${number}: neither a release, an item nor an item's further line")
    endif()
endforeach()

if(NOT latest STREQUAL VERSION)
    message(FATAL_ERROR "${NEWS}: the latest release is '${latest}', not ${VERSION}")
endif()
string(REGEX REPLACE "\n\n$" "\n" trailer "${trailer}")
string(REPLACE "<semicolon>" ";" text "${text}")
string(REPLACE "<open>" "[" text "${text}")
string(REPLACE "<close>" "]" text "${text}")
file(WRITE ${OUTPUT} "${text}${trailer}")
