# Resources are compiled into an object library whose objects are linked into the program and
# the shared core library, so their static registration runs as either loads, without Q_INIT_RESOURCE.
#
# Every collection goes into one compiled tree: a look-up of a resource path reads the tree
# of every registered collection, and each tree read brings another piece of the program
# into memory.
set(KELV_RESOURCE_QRCS "" CACHE INTERNAL "")
set(KELV_RESOURCE_DEPENDS "" CACHE INTERNAL "")

# Adds a resource collection whose files are produced during the build.
# DEPENDS lists the generated files, so rcc reruns whenever one of them changes.
function(kelv_add_generated_resource qrc)
  cmake_parse_arguments(ARG "" "" "DEPENDS" ${ARGN})
  set(KELV_RESOURCE_QRCS ${KELV_RESOURCE_QRCS} ${qrc} CACHE INTERNAL "")
  set(KELV_RESOURCE_DEPENDS ${KELV_RESOURCE_DEPENDS} ${qrc} ${ARG_DEPENDS} CACHE INTERNAL "")
endfunction()

# Adds a resource collection from the source tree (its files exist at configure time).
function(kelv_add_resource qrc)
  get_target_property(rcc Qt5::rcc IMPORTED_LOCATION)
  execute_process(COMMAND ${rcc} --list ${qrc} OUTPUT_VARIABLE listed OUTPUT_STRIP_TRAILING_WHITESPACE
                  RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "rcc cannot read ${qrc}")
  endif()
  string(REPLACE "\n" ";" files "${listed}")
  # A file added to the collection is seen at the next configure run.
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${qrc})
  kelv_add_generated_resource(${qrc} DEPENDS ${files})
endfunction()

# Compiles every collection added so far into `out`.
function(kelv_compile_resources out)
  add_custom_command(
    OUTPUT ${out}
    COMMAND Qt5::rcc --name kelv --output ${out} ${KELV_RESOURCE_QRCS}
    DEPENDS ${KELV_RESOURCE_DEPENDS}
    COMMENT "Compiling resources"
    VERBATIM)
endfunction()
