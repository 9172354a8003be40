# Read by cpack before it packages: a package names the person who answers for it, and only the
# packager knows who that is, so cpack stops rather than invent an address. One line says how.
if(NOT CPACK_DEBIAN_PACKAGE_MAINTAINER MATCHES "^[^<>@]*[^<>@ ] <[^<>@ ]+@[^<>@ ]+>$")
  message(FATAL_ERROR "Name the maintainer: cmake -D DUSKARN_PACKAGE_MAINTAINER='Name <address>' .")
endif()
