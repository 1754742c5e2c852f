# Configures the project as a packager or a builder from source would, in scratch folders
# under WORK, and checks what configure says and keeps (cmake -P, SOURCE and WORK given):
#   - a part whose Debian package is missing stops the configure with a message that names
#     the package and the option that leaves the part out;
#   - the library alone configures with none of those packages;
#   - CPPFLAGS from the environment reach both languages' flags, once, also when CFLAGS and
#     CXXFLAGS hold them already (as debhelper's CMake build passes them).

# A case: NAME|EXPECTED|ARGUMENTS, EXPECTED being "ok" or the texts (separated by commas)
# that the failed configure must print, ARGUMENTS the configure's (separated by blanks).
set(parts_off -DKAVREL_BUILD_TOOLS=OFF -DKAVREL_BUILD_TESTS=OFF -DKAVREL_BUILD_EXAMPLES=OFF -DKAVREL_BUILD_BENCHMARKS=OFF)
string(JOIN " " parts_off_text ${parts_off})
set(cases
  "no_cli11|libcli11-dev,-DKAVREL_BUILD_TOOLS=OFF|-DCMAKE_DISABLE_FIND_PACKAGE_CLI11=ON"
  "no_pugixml|libpugixml-dev,-DKAVREL_BUILD_TOOLS=OFF|-DCMAKE_DISABLE_FIND_PACKAGE_pugixml=ON"
  "no_nlohmann_json|nlohmann-json3-dev,-DKAVREL_BUILD_TOOLS=OFF|-DCMAKE_DISABLE_FIND_PACKAGE_nlohmann_json=ON"
  "no_xlsxwriter|libxlsxwriter-dev,-DKAVREL_BUILD_TOOLS=OFF|-DCMAKE_IGNORE_PATH=/usr/include"
  "no_gtest|libgtest-dev libgmock-dev,-DKAVREL_BUILD_TESTS=OFF|-DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DKAVREL_BUILD_TOOLS=OFF"
  "library_alone|ok|${parts_off_text} -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DCMAKE_DISABLE_FIND_PACKAGE_CLI11=ON -DCMAKE_DISABLE_FIND_PACKAGE_pugixml=ON -DCMAKE_DISABLE_FIND_PACKAGE_nlohmann_json=ON -DCMAKE_IGNORE_PATH=/usr/include")

set(failures 0)
foreach(case IN LISTS cases)
  string(REGEX MATCH "^([^|]*)[|]([^|]*)[|](.*)$" ignored "${case}")
  set(name "${CMAKE_MATCH_1}")
  string(REPLACE "," ";" expected "${CMAKE_MATCH_2}")
  separate_arguments(arguments UNIX_COMMAND "${CMAKE_MATCH_3}")
  file(REMOVE_RECURSE "${WORK}/${name}")
  execute_process(COMMAND "${CMAKE_COMMAND}" -S "${SOURCE}" -B "${WORK}/${name}" ${arguments}
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  string(REGEX REPLACE "[ \n]+" " " output "${output}")
  if(expected STREQUAL "ok")
    if(NOT result EQUAL 0)
      message(SEND_ERROR "${name}: the configure failed:\n${output}")
    endif()
  elseif(result EQUAL 0)
    message(SEND_ERROR "${name}: the configure succeeded")
  else()
    foreach(text IN LISTS expected)
      string(FIND "${output}" "${text}" at)
      if(at EQUAL -1)
        message(SEND_ERROR "${name}: the configure's message does not name ${text}:\n${output}")
      endif()
    endforeach()
  endif()
  file(REMOVE_RECURSE "${WORK}/${name}")
endforeach()

# CPPFLAGS alone, and CPPFLAGS already at the end of CFLAGS and CXXFLAGS.
set(probe "-DKAVREL_CPPFLAGS_PROBE=1")
foreach(already IN ITEMS "" " ${probe}")
  set(ENV{CPPFLAGS} "${probe}")
  set(ENV{CFLAGS} "-O2${already}")
  set(ENV{CXXFLAGS} "-O2${already}")
  file(REMOVE_RECURSE "${WORK}/cppflags")
  execute_process(COMMAND "${CMAKE_COMMAND}" -S "${SOURCE}" -B "${WORK}/cppflags" ${parts_off}
    RESULT_VARIABLE result OUTPUT_QUIET ERROR_VARIABLE errors)
  if(NOT result EQUAL 0)
    message(SEND_ERROR "cppflags: the configure failed: ${errors}")
    continue()
  endif()
  file(STRINGS "${WORK}/cppflags/CMakeCache.txt" flags REGEX "^CMAKE_(C|CXX)_FLAGS:STRING=")
  foreach(line IN LISTS flags)
    string(REGEX MATCHALL "KAVREL_CPPFLAGS_PROBE" found "${line}")
    list(LENGTH found count)
    if(NOT count EQUAL 1)
      message(SEND_ERROR "cppflags: CFLAGS/CXXFLAGS \"-O2${already}\" with CPPFLAGS ${probe} give ${line}")
    endif()
  endforeach()
  file(REMOVE_RECURSE "${WORK}/cppflags")
endforeach()
