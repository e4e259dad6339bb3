# NEWS is the one list of the releases; the Debian changelog, the manual
# pages' date and the AppStream releases are made from it. A release begins
# with a line "rudder-loads VERSION (YYYY-MM-DD)"; its lines follow, each
# indented as a Debian changelog indents it. The newest release comes first
# and must be the project's version.
#
# rudder_read_news(NEWS CHANGELOG) sets RUDDER_RELEASE_DATE (the newest
# release's) and RUDDER_METAINFO_RELEASES, and writes the Debian changelog
# CHANGELOG, for the package PROJECT_NAME of version PROJECT_VERSION, signed
# by RUDDER_MAINTAINER, each version with the Debian revision
# CPACK_DEBIAN_PACKAGE_RELEASE.
# Debian's changelog wants the date as RFC 5322 writes it: "Thu, 24 Dec 2026".
function(rfc5322_date year month day out)
  set(week_days Sun Mon Tue Wed Thu Fri Sat)
  set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
  set(month_offsets 0 3 2 5 0 3 5 1 4 6 2 4) # Sakamoto's day of the week
  math(EXPR m "${month} - 1")
  set(y ${year})
  if(m LESS 2)
    math(EXPR y "${y} - 1")
  endif()
  list(GET month_offsets ${m} offset)
  math(EXPR w "(${y} + ${y} / 4 - ${y} / 100 + ${y} / 400 + ${offset} + ${day}) % 7")
  list(GET week_days ${w} week_day)
  list(GET months ${m} month_name)
  set(${out} "${week_day}, ${day} ${month_name} ${year}" PARENT_SCOPE)
endfunction()

function(rudder_read_news news_file changelog_file)
  file(READ ${news_file} news)
  # One list element a line, empty lines kept; a semicolon in the text would
  # split a line, so it waits as character 1 until the text is written.
  string(ASCII 1 semicolon)
  string(REPLACE ";" "${semicolon}" news "${news}")
  string(REPLACE "\n" ";" news_lines "${news}")

  set(changelog "")
  set(RUDDER_METAINFO_RELEASES "")
  set(RUDDER_RELEASE_DATE "")
  set(entry "")
  set(trailer "")
  foreach(line IN LISTS news_lines)
    if(line MATCHES "^${PROJECT_NAME} ([0-9][0-9.]*) \\(([0-9][0-9][0-9][0-9])-([0-9][0-9])-([0-9][0-9])\\)$")
      set(version ${CMAKE_MATCH_1})
      set(date "${CMAKE_MATCH_2}-${CMAKE_MATCH_3}-${CMAKE_MATCH_4}")
      rfc5322_date(${CMAKE_MATCH_2} ${CMAKE_MATCH_3} ${CMAKE_MATCH_4} signed)
      if(RUDDER_RELEASE_DATE STREQUAL "")
        if(NOT version VERSION_EQUAL PROJECT_VERSION)
          message(FATAL_ERROR "NEWS begins with ${version}, but the project's version is "
                              "${PROJECT_VERSION}: the newest release goes first")
        endif()
        set(RUDDER_RELEASE_DATE ${date})
      endif()
      string(STRIP "${entry}" entry)
      if(NOT entry STREQUAL "")
        string(APPEND changelog "${entry}\n\n${trailer}\n\n")
      endif()
      set(entry "${PROJECT_NAME} (${version}-${CPACK_DEBIAN_PACKAGE_RELEASE}) unstable; urgency=medium")
      set(trailer " -- ${RUDDER_MAINTAINER}  ${signed} 12:00:00 +0000")
      string(APPEND RUDDER_METAINFO_RELEASES
             "    <release version=\"${version}\" date=\"${date}\"/>\n")
    elseif(NOT entry STREQUAL "")
      string(APPEND entry "\n${line}")
    elseif(NOT line STREQUAL "")
      message(FATAL_ERROR "NEWS: \"${line}\" stands before the first release's line")
    endif()
  endforeach()
  string(STRIP "${entry}" entry)
  if(entry STREQUAL "")
    message(FATAL_ERROR "NEWS names no release")
  endif()
  string(APPEND changelog "${entry}\n\n${trailer}\n")
  string(REPLACE "${semicolon}" ";" changelog "${changelog}")
  file(CONFIGURE OUTPUT ${changelog_file} CONTENT "@changelog@" @ONLY)
  set(RUDDER_RELEASE_DATE ${RUDDER_RELEASE_DATE} PARENT_SCOPE)
  set(RUDDER_METAINFO_RELEASES "${RUDDER_METAINFO_RELEASES}" PARENT_SCOPE)
endfunction()
