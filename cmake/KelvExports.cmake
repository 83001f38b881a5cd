# Writes the linker version script of the shared core library from the program's own headers:
#   cmake -DHEADER_LIST=<file> -DUSER_LIST=<file> -DINCLUDE_DIRS=<dir;dir> -DFORMS_DIR=<dir>
#         -DOUTPUT=<version script> -P KelvExports.cmake
# HEADER_LIST names the library's headers, USER_LIST the sources of everything that links the
# library (tests, benchmarks, their support code), one path a line.
#
# Exported are the classes, structs and namespaces defined at file scope in the library's headers
# that those users include, directly or through other headers (with everything inside them:
# members, nested types, static data, moc's meta-objects, and their vtables and typeinfo, which
# dynamic_cast and exceptions need across the library boundary), and the functions and extern
# variables declared at file scope in them. Everything else the objects define stays inside the
# library: instantiations of Qt and standard templates, helpers that no header declares, and
# classes that only the program itself reaches.
#
# The files are read by a small scanner, not a compiler: it drops comments, literals and
# preprocessor lines and follows the braces, which is enough for declarations as this
# project writes them.

cmake_minimum_required(VERSION 3.18)

if(NOT HEADER_LIST OR NOT USER_LIST OR NOT OUTPUT)
  message(FATAL_ERROR "KelvExports.cmake needs HEADER_LIST, USER_LIST and OUTPUT")
endif()

file(STRINGS "${HEADER_LIST}" kelv_library_headers ENCODING UTF-8)
file(STRINGS "${USER_LIST}" kelv_users ENCODING UTF-8)

# Follows the includes from the users. A form's generated header stands for the form, whose
# custom widgets name their headers.
set(kelv_reached "")
set(kelv_queue ${kelv_users})
while(kelv_queue)
  list(POP_FRONT kelv_queue file)
  if(file IN_LIST kelv_reached)
    continue()
  endif()
  list(APPEND kelv_reached "${file}")
  file(STRINGS "${file}" lines REGEX "^[ \t]*#[ \t]*include|<header" ENCODING UTF-8)
  foreach(line IN LISTS lines)
    if(line MATCHES "<header[^>]*>([^<]+)</header>" OR line MATCHES "include[ \t]*[\"<]([^\">]+)[\">]")
      set(included "${CMAKE_MATCH_1}")
      get_filename_component(here "${file}" DIRECTORY)
      set(found "")
      if(included MATCHES "^ui_([A-Za-z0-9_]+)\\.h$" AND FORMS_DIR AND EXISTS "${FORMS_DIR}/${CMAKE_MATCH_1}.ui")
        set(found "${FORMS_DIR}/${CMAKE_MATCH_1}.ui")
      else()
        foreach(dir IN ITEMS "${here}" ${INCLUDE_DIRS})
          if(NOT found AND EXISTS "${dir}/${included}" AND NOT IS_DIRECTORY "${dir}/${included}")
            get_filename_component(found "${dir}/${included}" ABSOLUTE)
          endif()
        endforeach()
      endif()
      if(found AND NOT found IN_LIST kelv_reached)
        list(APPEND kelv_queue "${found}")
      endif()
    endif()
  endforeach()
endwhile()

set(kelv_headers "")
foreach(header IN LISTS kelv_library_headers)
  get_filename_component(header "${header}" ABSOLUTE)
  if(header IN_LIST kelv_reached)
    list(APPEND kelv_headers "${header}")
  endif()
endforeach()

set(kelv_scopes "")     # classes, structs and namespaces: Name
set(kelv_functions "")  # functions at file scope: name
set(kelv_variables "")  # extern variables at file scope: name

# Declarations at file scope that are not a function or an extern variable of the program's own.
set(kelv_skip_statement "^(typedef|using|template|friend|static|static_assert|class|struct|union|enum|namespace|inline)[^A-Za-z0-9_]")

foreach(header IN LISTS kelv_headers)
  file(READ "${header}" text)
  # Square brackets and backslashes would upset CMake's list handling; neither matters here.
  string(REGEX REPLACE "\\\\." "" text "${text}")
  string(REPLACE "[" "(" text "${text}")
  string(REPLACE "]" ")" text "${text}")
  # Literals first, so that "//" inside a text is no comment; then comments.
  string(REGEX REPLACE "\"[^\"\n]*\"" "\"\"" text "${text}")
  string(REGEX REPLACE "'[^'\n]'" "''" text "${text}")
  string(REGEX REPLACE "/\\*([^*]|\\*+[^*/])*\\*+/" " " text "${text}")
  string(REGEX REPLACE "//[^\n]*" "" text "${text}")
  # Preprocessor lines and macro lines without a semicolon (Q_DECLARE_METATYPE(...) and alike).
  string(REGEX REPLACE "(^|\n)[ \t]*#[^\n]*" "\n" text "${text}")
  string(REGEX REPLACE "(^|\n)[ \t]*[A-Z][A-Z0-9_]*[ \t]*\\([^\n]*\\)[ \t]*;?" "\n" text "${text}")
  # One list item per piece ending in "{", "}" or ";", marked by what ended it.
  string(REPLACE ";" "@S;" text "${text}")
  string(REPLACE "{" "@O;" text "${text}")
  string(REPLACE "}" "@C;" text "${text}")

  set(stack "")   # one entry per open brace: ns, class, linkage, argument or other
  set(namespace "") # the named namespace open at file scope
  set(pending "") # what stands since the last piece inside the current scope
  foreach(piece IN LISTS text)
    string(REGEX MATCH "@[SOC]$" mark "${piece}")
    string(REGEX REPLACE "@[SOC]$" "" piece "${piece}")
    string(APPEND pending " ${piece}")
    string(REGEX REPLACE "[ \t\n]+" " " statement "${pending}")
    string(STRIP "${statement}" statement)
    set(open_scopes ${stack})
    list(REMOVE_ITEM open_scopes linkage)
    list(LENGTH open_scopes depth)
    # A namespace is the program's own once it declares more than other namespaces' classes
    # (such as "namespace Ui { class Camera; }" for a form).
    if(depth GREATER 0 AND NOT namespace STREQUAL "" AND (mark STREQUAL "@O" OR (mark STREQUAL "@S"
       AND NOT statement MATCHES "^((class|struct|union) [A-Za-z_][A-Za-z0-9_]*)?$")))
      list(APPEND kelv_scopes "${namespace}")
    endif()
    string(REGEX MATCHALL "\\(" opened "${statement}")
    string(REGEX MATCHALL "\\)" closed "${statement}")
    list(LENGTH opened opened)
    list(LENGTH closed closed)

    if(mark STREQUAL "@O" AND opened GREATER closed)
      # A braced default argument: the declaration goes on after it.
      list(APPEND stack argument)
    elseif(mark STREQUAL "@C" AND stack MATCHES "argument$")
      list(POP_BACK stack)
    elseif(mark STREQUAL "@O")
      # An enum's body, a function's body or an initializer declares nothing to export.
      set(kind other)
      if(statement MATCHES "(^|[^A-Za-z0-9_])enum([^A-Za-z0-9_]|$)")
      elseif(statement MATCHES "(^|[^A-Za-z0-9_])namespace( ([A-Za-z_][A-Za-z0-9_:]*))?$")
        set(kind ns)
        set(name "${CMAKE_MATCH_3}")
        # Names inside a named namespace are covered by the namespace; an unnamed one is internal.
        if(name STREQUAL "")
          set(kind other)
        elseif(depth EQUAL 0)
          string(REGEX REPLACE "::.*" "" namespace "${name}")
        endif()
      elseif(statement MATCHES "^extern \"\"$" AND NOT stack)
        # A linkage block keeps its declarations at file scope.
        set(kind linkage)
      elseif(statement MATCHES "(^|[ >])(class|struct|union) ([A-Za-z_][A-Za-z0-9_]*)( final)? ?(:[^:].*|:)?$")
        set(kind class)
        if(depth EQUAL 0)
          list(APPEND kelv_scopes "${CMAKE_MATCH_3}")
        endif()
      endif()
      list(APPEND stack ${kind})
      set(pending "")
    elseif(mark STREQUAL "@C")
      if(stack)
        list(POP_BACK stack)
      endif()
      if(depth EQUAL 1)
        set(namespace "")
      endif()
      set(pending "")
    elseif(mark STREQUAL "@S")
      if(depth EQUAL 0 AND NOT statement STREQUAL ""
         AND NOT statement MATCHES "${kelv_skip_statement}")
        if(statement MATCHES "^extern ")
          string(REGEX REPLACE " ?=.*" "" declarator "${statement}")
          string(REGEX REPLACE " ?\\(.*" "" declarator "${declarator}")
          if(declarator MATCHES "([A-Za-z_][A-Za-z0-9_]*)$")
            list(APPEND kelv_variables "${CMAKE_MATCH_1}")
          endif()
        elseif(statement MATCHES "(^|[^A-Za-z0-9_])operator")
          message(WARNING "${header}: an operator at file scope is not exported; declare it in a namespace or a class: ${statement}")
        else()
          # Template arguments first, so that the name found is the one before the parameters.
          set(previous "")
          while(NOT statement STREQUAL previous)
            set(previous "${statement}")
            string(REGEX REPLACE "<[^<>]*>" "" statement "${statement}")
          endwhile()
          if(statement MATCHES "([A-Za-z_][A-Za-z0-9_]*) ?\\(")
            list(APPEND kelv_functions "${CMAKE_MATCH_1}")
          endif()
        endif()
      endif()
      set(pending "")
    endif()
  endforeach()
  if(stack)
    message(WARNING "${header}: the braces do not pair up for the export scanner; "
      "what this header declares may be missing from libkelvcore's exports")
  endif()
endforeach()

list(REMOVE_DUPLICATES kelv_scopes)
list(REMOVE_DUPLICATES kelv_functions)
list(REMOVE_DUPLICATES kelv_variables)
list(SORT kelv_scopes)
list(SORT kelv_functions)
list(SORT kelv_variables)

# Patterns are matched against demangled names. Unquoted patterns may not hold spaces or
# parentheses, so "?" stands for the space in "vtable for" and for the "(" after a function name
# (where it also lets through a longer name that begins the same, in practice another of ours).
set(script "# Generated by cmake/KelvExports.cmake from the program's headers; do not edit.\n{\n  global:\n    extern \"C++\" {\n")
foreach(name IN LISTS kelv_scopes)
  string(APPEND script "      ${name}::*;\n")
  foreach(prefix vtable?for? VTT?for? typeinfo?for? typeinfo?name?for?)
    string(APPEND script "      ${prefix}${name};\n      ${prefix}${name}::*;\n")
  endforeach()
  string(APPEND script "      guard?variable?for?${name}::*;\n")
  string(APPEND script "      non-virtual?thunk?to?${name}::*;\n      virtual?thunk?to?${name}::*;\n")
endforeach()
foreach(name IN LISTS kelv_functions)
  # The bare name is how a function of C linkage appears.
  string(APPEND script "      ${name};\n      ${name}?*;\n")
endforeach()
foreach(name IN LISTS kelv_variables)
  string(APPEND script "      ${name};\n")
endforeach()
string(APPEND script "    };\n  local: *;\n};\n")

# Written only when it changes, so that an edit to a test that includes nothing new relinks nothing.
if(EXISTS "${OUTPUT}")
  file(READ "${OUTPUT}" previous)
else()
  set(previous "")
endif()
if(NOT previous STREQUAL script)
  file(WRITE "${OUTPUT}" "${script}")
endif()
