# --- the template folder ":/Templates" and the client database template ":/Clients_Database.db".
# The two SQLite files are built from readable SQL; the other templates are used as they stand.
find_program(KELV_SQLITE3 sqlite3 REQUIRED)
set(KELV_CONTENT_DIR ${CMAKE_CURRENT_BINARY_DIR}/content)
file(MAKE_DIRECTORY ${KELV_CONTENT_DIR})

# Writes through a temporary file, so a failed run leaves no half-filled database behind.
function(kelv_sqlite_database sql db)
  add_custom_command(
    OUTPUT ${db}
    COMMAND ${CMAKE_COMMAND} -E remove -f ${db}.tmp
    COMMAND ${KELV_SQLITE3} -bail ${db}.tmp ".read '${sql}'"
    COMMAND ${CMAKE_COMMAND} -E rename ${db}.tmp ${db}
    DEPENDS ${sql}
    COMMENT "Writing ${db}"
    VERBATIM)
endfunction()

set(KELV_TEXTBLOCKS_DB ${KELV_CONTENT_DIR}/textblocks.db)
set(KELV_CLIENTS_DB ${KELV_CONTENT_DIR}/Clients_Database.db)
kelv_sqlite_database(${CMAKE_CURRENT_SOURCE_DIR}/templates/textblocks.sql ${KELV_TEXTBLOCKS_DB})
kelv_sqlite_database(${CMAKE_CURRENT_SOURCE_DIR}/clients/clients_database.sql ${KELV_CLIENTS_DB})

set(KELV_TEMPLATE_NAMES
  Briefkopf_Header.html BriefFuss_Bottom.html Ueberschrift.txt Ueberschrift.html
  Briefkopf_Header_Invoice.html BriefFuss_Bottom_Invoice.html Ueberschrift_Invoice.txt Body_Invoice.html
  Templates_Sendetexte.json)
# The collection names its files relative to its own folder: rcc reads the names in a .qrc as
# UTF-8 but opens files in the encoding of the build's locale, so an absolute path with a German
# letter is not found where no locale is set. The templates are copied into its folder for that.
set(KELV_TEMPLATE_FILES "")
set(KELV_CONTENT_QRC_TEXT "<RCC><qresource prefix=\"/Templates\">\n<file alias=\"textblocks.db\">textblocks.db</file>\n")
foreach(template ${KELV_TEMPLATE_NAMES})
  set(copy ${KELV_CONTENT_DIR}/templates/${template})
  configure_file(${CMAKE_CURRENT_SOURCE_DIR}/templates/${template} ${copy} COPYONLY)
  list(APPEND KELV_TEMPLATE_FILES ${copy})
  string(APPEND KELV_CONTENT_QRC_TEXT "<file alias=\"${template}\">templates/${template}</file>\n")
endforeach()
string(APPEND KELV_CONTENT_QRC_TEXT "</qresource><qresource prefix=\"/\">\n"
  "<file alias=\"Clients_Database.db\">Clients_Database.db</file>\n</qresource></RCC>\n")

# Written only when changed, so a new configure run does not force rcc to run again.
set(KELV_CONTENT_QRC ${KELV_CONTENT_DIR}/content.qrc)
file(GENERATE OUTPUT ${KELV_CONTENT_QRC} CONTENT "${KELV_CONTENT_QRC_TEXT}")
kelv_add_generated_resource(${KELV_CONTENT_QRC}
  DEPENDS ${KELV_TEXTBLOCKS_DB} ${KELV_CLIENTS_DB} ${KELV_TEMPLATE_FILES})
