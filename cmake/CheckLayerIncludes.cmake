# Refuses an include that runs against the layers of common/: a file of one
# folder may include its own folder and the folders it uses, nothing above.
#   cmake -DLAYER=input -DALLOWED=failure,text -DFOLDERS=failure,text,input,report
#         -DFILES=a.h,b.cpp [-DSTAMP=file] -P CheckLayerIncludes.cmake
# (the lists taken with commas or semicolons)
# FOLDERS names every folder of common/; includes of anything else (a
# program's or the system's headers) are not this check's business.
cmake_policy(VERSION 3.25)
foreach(list IN ITEMS ALLOWED FOLDERS FILES)
  string(REPLACE "," ";" ${list} "${${list}}")
endforeach()
set(refused "")
foreach(file IN LISTS FILES)
  file(STRINGS "${file}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"[^\"/]+/")
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"/]+)/.*$" "\\1" folder "${line}")
    if(folder STREQUAL LAYER OR NOT folder IN_LIST FOLDERS OR folder IN_LIST ALLOWED)
      continue()
    endif()
    string(STRIP "${line}" line)
    string(APPEND refused "\n  ${file}: ${line}")
  endforeach()
endforeach()
if(refused)
  message(FATAL_ERROR "common/${LAYER} may include only ${LAYER}/ and what it uses (${ALLOWED}):${refused}")
endif()
if(STAMP)
  file(TOUCH "${STAMP}")
endif()
