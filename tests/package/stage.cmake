# Installs the build BUILD into the folder STAGE with the prefix /usr, as the package lays it out.
# The folder is emptied first, so that a file no longer installed does not linger in it.
file(REMOVE_RECURSE ${STAGE})
execute_process(COMMAND ${CMAKE_COMMAND} -E env DESTDIR=${STAGE}
                        ${CMAKE_COMMAND} --install ${BUILD} --prefix /usr
                COMMAND_ERROR_IS_FATAL ANY)
