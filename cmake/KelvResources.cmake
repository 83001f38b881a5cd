# Resources are compiled into an object library whose objects are linked into the program and
# the shared core library, so their static registration runs as either loads, without Q_INIT_RESOURCE.
set(KELV_RESOURCE_SOURCES "" CACHE INTERNAL "")

# Compiles a resource collection whose files are produced during the build.
# DEPENDS lists the generated files, so rcc reruns whenever one of them changes.
function(kelv_add_generated_resource name qrc)
  cmake_parse_arguments(ARG "" "" "DEPENDS" ${ARGN})
  set(out ${CMAKE_CURRENT_BINARY_DIR}/qrc_${name}.cpp)
  add_custom_command(
    OUTPUT ${out}
    COMMAND Qt5::rcc --name ${name} --output ${out} ${qrc}
    DEPENDS ${qrc} ${ARG_DEPENDS}
    COMMENT "Compiling resources ${name}"
    VERBATIM)
  set(KELV_RESOURCE_SOURCES ${KELV_RESOURCE_SOURCES} ${out} CACHE INTERNAL "")
endfunction()

# Adds a resource collection from the source tree (its files exist at configure time).
# rcc runs as an explicit build step, so the compiled collection is among the object
# library's objects like the generated ones.
function(kelv_add_resource qrc)
  qt5_add_resources(out ${qrc})
  set(KELV_RESOURCE_SOURCES ${KELV_RESOURCE_SOURCES} ${out} CACHE INTERNAL "")
endfunction()
