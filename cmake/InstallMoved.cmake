# Installs the build folder BUILD into the prefix STAGING, then moves that prefix to MOVED: the
# programs built against MOVED show that nothing of the install names the prefix it was made for.
# Run as: cmake -DBUILD=dir -DSTAGING=dir -DMOVED=dir -P InstallMoved.cmake
file(REMOVE_RECURSE ${STAGING} ${MOVED})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${STAGING}
                COMMAND_ERROR_IS_FATAL ANY)
file(RENAME ${STAGING} ${MOVED})
