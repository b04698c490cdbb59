cmake_minimum_required(VERSION 3.16)  # quoted texts in if() are texts, not variables

# Puts the page together into one self-contained file: the template, with its style sheet, the
# core's script (the WebAssembly is inside it), the page's start and, compressed, the rest of the
# page's script (the zip writer in it) and that rest's style sheet written into it, so that the
# page works saved to disk and opened from there, with nothing loaded from anywhere. Its
# content security policy allows exactly these inline parts, by their hashes. The page names its
# version, the project's, and its commit, as kravo --version does.
# cmake -DTEMPLATE=... -DVERSION=... -DCOMMIT=... -DLICENCE=... -DNOTICES=... -DMUSL_NOTICE=...
#       -DSTYLE=... -DREST_STYLE=... -DREST_STYLE_PACKED=... -DZIP_LICENCE=... -DCORE=...
#       -DSTART=... -DAPP=... -DAPP_PACKED=... -DTRACE=... -DRECORD=... -DOUTPUT=...
#       -P assemble.cmake

# The base64 form of a hexadecimal digest, as a policy's 'sha256-...' source takes it.
function(base64_of_hex hex out)
  set(alphabet "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/")
  string(LENGTH "${hex}" digits)
  set(encoded "")
  set(at 0)
  while(at LESS digits)
    math(EXPR left "${digits} - ${at}")
    # Three bytes (six digits) make four characters; a last one or two bytes make fewer and "=".
    if(left GREATER_EQUAL 6)
      string(SUBSTRING "${hex}" ${at} 6 group)
      set(shifts 18 12 6 0)
      set(padding "")
    elseif(left EQUAL 4)
      string(SUBSTRING "${hex}" ${at} 4 group)
      set(group "${group}00")
      set(shifts 18 12 6)
      set(padding "=")
    else()
      string(SUBSTRING "${hex}" ${at} 2 group)
      set(group "${group}0000")
      set(shifts 18 12)
      set(padding "==")
    endif()
    math(EXPR value "0x${group}")
    foreach(shift IN LISTS shifts)
      math(EXPR index "(${value} >> ${shift}) & 63")
      string(SUBSTRING "${alphabet}" ${index} 1 character)
      string(APPEND encoded "${character}")
    endforeach()
    string(APPEND encoded "${padding}")
    math(EXPR at "${at} + 6")
  endwhile()
  set(${out} "${encoded}" PARENT_SCOPE)
endfunction()

file(READ ${TEMPLATE} page)
# The template's indentation is for its reader: between tags and in running text a line break
# is all the space the page needs (its <pre> elements are empty or filled in below).
string(REGEX REPLACE "\n[ ]+" "\n" page "${page}")
string(FIND "${page}" "/* kravo:version */" at)
if(at EQUAL -1 OR NOT VERSION)
  message(FATAL_ERROR "${TEMPLATE} has no place for the version, or no VERSION was given")
endif()
string(REPLACE "/* kravo:version */" "${VERSION}" page "${page}")
string(REPLACE "/* kravo:commit */" "${COMMIT}" page "${page}")

# The notices of the code inside the page, readable on the page itself: the list of that code,
# then each notice in full, as text (the HTML's own characters escaped).
file(READ ${NOTICES} notices)
# kravo's own copyright and licence first: someone who hosts the page alone keeps them with it.
if(LICENCE)
  file(READ ${LICENCE} kravo_licence)
  set(notices "kravo\n-----\n\n${kravo_licence}\n\n${notices}")
endif()
file(READ ${ZIP_LICENCE} zip_notice)
file(READ ${MUSL_NOTICE} musl_notice)
string(APPEND notices "\n\nfflate\n------\n\n${zip_notice}\n\nmusl\n----\n\n${musl_notice}")
# The exact versions of that code: the libraries the link's trace (TRACE) names, recorded with
# their Debian packages and the upstream versions inside them (RECORD, which the release's bill
# of materials of the page is made from, so that the two name the same), and the npm packages
# the lockfile bundles.
set(linked_record ${CMAKE_CURRENT_LIST_DIR}/../../tools/linked_record.py)
find_program(python python3)
if(NOT python OR NOT TRACE OR NOT RECORD)
  message(FATAL_ERROR "The page's notices need python3, the link's TRACE and a RECORD to write")
endif()
execute_process(
  COMMAND ${python} ${linked_record} record page ${TRACE} ${CMAKE_CURRENT_LIST_DIR}/../../doc/linked-code.tsv
  OUTPUT_FILE ${RECORD} RESULT_VARIABLE failed)
if(NOT failed)
  execute_process(COMMAND ${python} ${linked_record} versions ${RECORD} ${CMAKE_CURRENT_LIST_DIR}/../package-lock.json
                  OUTPUT_VARIABLE versions RESULT_VARIABLE failed)
endif()
if(failed OR NOT versions)
  message(FATAL_ERROR "The exact versions of the code inside the page could not be recorded")
endif()
string(STRIP "${versions}" versions)
string(FIND "${notices}" "/* kravo:versions */" at)
if(at EQUAL -1)
  message(FATAL_ERROR "${NOTICES} has no place for the exact versions")
endif()
string(REPLACE "/* kravo:versions */" "${versions}" notices "${notices}")
string(REPLACE "&" "&amp;" notices "${notices}")
string(REPLACE "<" "&lt;" notices "${notices}")
string(REPLACE ">" "&gt;" notices "${notices}")
string(FIND "${page}" "/* kravo:notices */" at)
if(at EQUAL -1)
  message(FATAL_ERROR "${TEMPLATE} has no place for the notices")
endif()
string(REPLACE "/* kravo:notices */" "${notices}" page "${page}")
set(script_hashes "")
set(style_hashes "")
foreach(part STYLE REST_STYLE CORE START APP)
  file(READ ${${part}} text)
  string(FIND "${text}" "</script" closing)
  if(NOT closing EQUAL -1)
    message(FATAL_ERROR "${${part}} holds </script and cannot be written into the page")
  endif()
  string(TOLOWER ${part} mark)
  string(FIND "${page}" "/* kravo:${mark} */" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${TEMPLATE} has no place for ${mark}")
  endif()
  # Each part is the whole text of its element, so its hash is the hash of the file; a packed
  # part's element holds it compressed, and its hash is of the text it inflates to.
  string(SHA256 digest "${text}")
  if(DEFINED ${part}_PACKED)
    file(READ ${${part}_PACKED} text)
  endif()
  string(REPLACE "/* kravo:${mark} */" "${text}" page "${page}")
  base64_of_hex(${digest} hash)
  if(part MATCHES "STYLE$")
    string(APPEND style_hashes " 'sha256-${hash}'")
  else()
    string(APPEND script_hashes " 'sha256-${hash}'")
  endif()
endforeach()

# Nothing but the page's own parts: no requests, no frames, no other scripts or styles. The
# core compiles the WebAssembly it carries inside its script ('wasm-unsafe-eval').
set(policy "default-src 'none'; script-src${script_hashes} 'wasm-unsafe-eval'; style-src${style_hashes}; base-uri 'none'; form-action 'none'")
string(REPLACE "/* kravo:csp */" "${policy}" page "${page}")
file(WRITE ${OUTPUT} "${page}")
