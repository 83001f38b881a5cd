# Resources are compiled into an object library whose objects are linked straight
# into every executable, so their static registration runs without Q_INIT_RESOURCE.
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
function(kelv_add_resource qrc)
  set(KELV_RESOURCE_SOURCES ${KELV_RESOURCE_SOURCES} ${qrc} CACHE INTERNAL "")
endfunction()

function(kelv_link_resources target)
  target_sources(${target} PRIVATE $<TARGET_OBJECTS:kelvresources>)
endfunction()
