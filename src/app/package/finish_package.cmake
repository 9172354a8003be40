# Run by cpack on the staged files, before it packs them: what Debian's own packaging helpers
# would add. The changelog is signed by the package's maintainer, known only now; compressed the
# most and without a time stamp, as Debian wants it.
set(staged ${CPACK_TEMPORARY_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX})
set(changelog ${CPACK_TEMPORARY_DIRECTORY}.changelog)
configure_file(${CPACK_DUSKARN_CHANGELOG} ${changelog} @ONLY)
execute_process(COMMAND gzip -9 -n -c ${changelog}
                OUTPUT_FILE ${staged}/${CPACK_DUSKARN_DOCDIR}/changelog.gz
                COMMAND_ERROR_IS_FATAL ANY)
file(REMOVE ${changelog})

# The plain strip cpack runs leaves the compiler's notes in .comment and .note, which the program
# never reads.
execute_process(COMMAND ${CPACK_DUSKARN_STRIP} --remove-section=.comment --remove-section=.note
                        ${staged}/${CPACK_DUSKARN_PROGRAM}
                COMMAND_ERROR_IS_FATAL ANY)
