# The site's service worker (sw.js), its cache named by the site's content:
# a hash of every other file of the site, so that any change to the site,
# in a new version or the same one, replaces the kept copy whole.
# Run as a script after the site is built:
#   cmake -DSITE=<folder> -DTEMPLATE=<sw.js.in> -DPROJECT_VERSION=<version> -P site_worker.cmake
file(GLOB_RECURSE files RELATIVE ${SITE} ${SITE}/*)
list(REMOVE_ITEM files sw.js)
list(SORT files)
set(listing "")
foreach(name IN LISTS files)
  file(SHA256 ${SITE}/${name} hash)
  string(APPEND listing "${name} ${hash}\n")
endforeach()
string(SHA256 SITE_HASH "${listing}")
string(SUBSTRING ${SITE_HASH} 0 16 SITE_HASH)
# Written only when it changes: an unchanged site keeps its worker.
configure_file(${TEMPLATE} ${SITE}/sw.js @ONLY)
