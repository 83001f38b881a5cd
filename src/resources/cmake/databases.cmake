# --- the built-in rate databases: text sources turned into *.pro files by kelv_prodatabase
file(GLOB KELV_DATABASE_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/databases/*.txt)
file(GLOB KELV_DATABASE_PICTURES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/databases/pictures/*.svg)
set(KELV_DATABASE_DIR ${CMAKE_CURRENT_BINARY_DIR}/databases)
set(KELV_DATABASE_QRC ${KELV_DATABASE_DIR}/profiDatenbanken.qrc)
add_custom_command(
  OUTPUT ${KELV_DATABASE_QRC}
  COMMAND ${CMAKE_COMMAND} -E env ${KELV_TOOL_ENV}
          $<TARGET_FILE:kelv_prodatabase> ${CMAKE_CURRENT_SOURCE_DIR}/databases ${KELV_DATABASE_DIR}
  DEPENDS kelv_prodatabase ${KELV_DATABASE_SOURCES} ${KELV_DATABASE_PICTURES}
  COMMENT "Writing the built-in rate databases"
  VERBATIM)
kelv_add_generated_resource(${KELV_DATABASE_QRC} DEPENDS ${KELV_DATABASE_QRC})
