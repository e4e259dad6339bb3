# NEWS read into the Debian changelog: the day of the week of each date, a
# release's lines kept as written (a semicolon too), and a NEWS that does
# not begin with the project's version refused.
#   cmake -DSOURCE_DIR=... -DWORK_DIR=... [-DNEWS_TEXT=...] -P news_test.cmake
# Without NEWS_TEXT the dates and a NEWS of two releases are checked; with
# it, that NEWS is read and the caller looks for the error it gives.
include(${SOURCE_DIR}/assets/news.cmake)
set(PROJECT_NAME rudder-loads)
set(PROJECT_VERSION 1.1)
set(RUDDER_MAINTAINER "Someone <someone@example.org>")
set(CPACK_DEBIAN_PACKAGE_RELEASE 3)
file(MAKE_DIRECTORY ${WORK_DIR})

if(DEFINED NEWS_TEXT)
  file(WRITE ${WORK_DIR}/NEWS "${NEWS_TEXT}")
  rudder_read_news(${WORK_DIR}/NEWS ${WORK_DIR}/changelog)
  return()
endif()

# As date -R writes them; leap days and a century that is no leap year.
foreach(case "2026 12 24|Thu, 24 Dec 2026" "2026 01 05|Mon, 05 Jan 2026"
             "2024 02 29|Thu, 29 Feb 2024" "2000 01 01|Sat, 01 Jan 2000"
             "2023 03 01|Wed, 01 Mar 2023" "2100 03 01|Mon, 01 Mar 2100"
             "2025 01 05|Sun, 05 Jan 2025")
  string(REPLACE "|" ";" case "${case}")
  list(GET case 0 date)
  list(GET case 1 expected)
  string(REPLACE " " ";" parts "${date}")
  rfc5322_date(${parts} got)
  if(NOT got STREQUAL expected)
    message(SEND_ERROR "${date}: ${got}, not ${expected}")
  endif()
endforeach()

file(WRITE ${WORK_DIR}/NEWS [[
rudder-loads 1.1 (2026-12-24)

  * Two things; the second
    on two lines.

rudder-loads 1.0 (2026-12-22)

  * The first.


]])
rudder_read_news(${WORK_DIR}/NEWS ${WORK_DIR}/changelog)
file(READ ${WORK_DIR}/changelog got)
set(expected [[
rudder-loads (1.1-3) unstable; urgency=medium

  * Two things; the second
    on two lines.

 -- Someone <someone@example.org>  Thu, 24 Dec 2026 12:00:00 +0000

rudder-loads (1.0-3) unstable; urgency=medium

  * The first.

 -- Someone <someone@example.org>  Tue, 22 Dec 2026 12:00:00 +0000
]])
if(NOT got STREQUAL expected)
  message(SEND_ERROR "the changelog is\n${got}\nnot\n${expected}")
endif()
if(NOT RUDDER_RELEASE_DATE STREQUAL "2026-12-24")
  message(SEND_ERROR "the release date is ${RUDDER_RELEASE_DATE}")
endif()
set(expected "    <release version=\"1.1\" date=\"2026-12-24\"/>\n"
             "    <release version=\"1.0\" date=\"2026-12-22\"/>\n")
string(CONCAT expected ${expected})
if(NOT RUDDER_METAINFO_RELEASES STREQUAL expected)
  message(SEND_ERROR "the AppStream releases are\n${RUDDER_METAINFO_RELEASES}")
endif()
