# Puts the web page's folder together once each of its files is made (src/web/CMakeLists.txt runs
# it): the files, the service worker that keeps them for offline use, and the font's licence.
#   cmake -DMADE=<made files> -DPAGE=<the page's folder> -DFILES=<name,name,...> -DVERSION=<x.y>
#         -DWORKER=<sw.js.in> -DFONT_COPYRIGHT=<fonts-liberation2's copyright> -P page_folder.cmake
string(REPLACE "," ";" files "${FILES}")

# The folder holds these files and nothing left over from an earlier build.
file(REMOVE_RECURSE "${PAGE}")
file(MAKE_DIRECTORY "${PAGE}")
set(contents "")
set(DUSKARN_FILES "")
foreach(name IN LISTS files)
  file(COPY_FILE "${MADE}/${name}" "${PAGE}/${name}")
  file(SHA256 "${MADE}/${name}" hash)
  string(APPEND contents "${name} ${hash}\n")
  string(APPEND DUSKARN_FILES "  '${name}',\n")
endforeach()

# The worker's cache is named for the program's version and the files' contents: once any file
# changes, browsers install the page afresh and drop the cache of the page before.
string(SHA256 digest "${contents}")
string(SUBSTRING "${digest}" 0 12 digest)
set(DUSKARN_CACHE "duskarn-${VERSION}-${digest}")
configure_file("${WORKER}" "${PAGE}/sw.js" @ONLY)

file(READ "${FONT_COPYRIGHT}" copyright)
file(WRITE "${PAGE}/DuskarnSans-LICENSE.txt" [[
Duskarn Sans is Liberation Sans 2 (Regular and Bold) with only the characters this page
shows, renamed as the SIL Open Font License asks of modified versions. Its licence and
copyright are those of Liberation Sans, as Debian's fonts-liberation2 gives them:

]] "${copyright}")
