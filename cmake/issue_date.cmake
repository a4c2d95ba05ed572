# The issue's own date: the moment its disk was made, in the month the front screen and README.TXT
# name. The floppy carries it alone (every file's dates, the label's, and the volume serial made
# from it); the package and the manual pages keep the release's date (source_date.cmake).
#   ISSUE_DISK_DATE    YYYY-MM-DD
#   ISSUE_DISK_TIME    HH:MM:SS, an even second (FAT keeps the time of day in steps of two)
#   ISSUE_DISK_EPOCH   that moment as seconds since 1970 read in UTC, for mtools: it writes the
#                      time it is given as local time, so the floppy is written with TZ=UTC0
#   ISSUE_DISK_SERIAL  the volume serial of a disk formatted at that moment, 8 hex digits
set(ISSUE_DISK_DATE 1995-02-18)
set(ISSUE_DISK_TIME 11:30:00)

# The working values stay in the function; only the two results reach the includer.
function(issue_disk_moment)
  if(NOT "${ISSUE_DISK_DATE} ${ISSUE_DISK_TIME}" MATCHES
     "^(19[89][0-9]|20[0-9][0-9])-([01][0-9])-([0-3][0-9]) ([012][0-9]):([0-5][0-9]):([0-5][02468])$")
    message(FATAL_ERROR "issue_date.cmake: '${ISSUE_DISK_DATE} ${ISSUE_DISK_TIME}' is not a date "
                        "from 1980 on at an even second")
  endif()
  # Leading zeros off: math() reads 08 and 09 as bad octal.
  set(values)
  foreach(field ${CMAKE_MATCH_1} ${CMAKE_MATCH_2} ${CMAKE_MATCH_3} ${CMAKE_MATCH_4}
                ${CMAKE_MATCH_5} ${CMAKE_MATCH_6})
    string(REGEX REPLACE "^0([0-9])$" "\\1" field ${field})
    list(APPEND values ${field})
  endforeach()
  list(GET values 0 year)
  list(GET values 1 month)
  list(GET values 2 day)
  list(GET values 3 hour)
  list(GET values 4 minute)
  list(GET values 5 second)

  # Days since 1970-01-01 of a Gregorian date, the year taken to begin on 1 March so that a leap
  # day falls at its end.
  if(month LESS_EQUAL 2)
    math(EXPR y "${year} - 1")
    math(EXPR m "${month} + 9")
  else()
    set(y ${year})
    math(EXPR m "${month} - 3")
  endif()
  math(EXPR era "${y} / 400")
  math(EXPR year_of_era "${y} - ${era} * 400")
  math(EXPR day_of_year "(153 * ${m} + 2) / 5 + ${day} - 1")
  math(EXPR day_of_era
       "${year_of_era} * 365 + ${year_of_era} / 4 - ${year_of_era} / 100 + ${day_of_year}")
  math(EXPR days "${era} * 146097 + ${day_of_era} - 719468")
  math(EXPR epoch "${days} * 86400 + ${hour} * 3600 + ${minute} * 60 + ${second}")

  # DOS's FORMAT makes the serial from the clock as it formats, as int 21h functions 2Ah and 2Ch
  # give it: the high word is the year plus hours * 256 + minutes, the low word month * 256 + day
  # plus seconds * 256 + hundredths (0 here: the moment is a whole second).
  math(EXPR high "(${year} + ${hour} * 256 + ${minute}) & 0xFFFF")
  math(EXPR low "(${month} * 256 + ${day} + ${second} * 256) & 0xFFFF")
  math(EXPR serial "0x100000000 + ${high} * 65536 + ${low}" OUTPUT_FORMAT HEXADECIMAL)
  string(SUBSTRING ${serial} 3 8 serial)  # past "0x1": always eight digits
  string(TOUPPER ${serial} serial)

  set(ISSUE_DISK_EPOCH ${epoch} PARENT_SCOPE)
  set(ISSUE_DISK_SERIAL ${serial} PARENT_SCOPE)
endfunction()
issue_disk_moment()
