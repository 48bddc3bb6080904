# Compiles one include against a layer's include roots and checks the outcome:
#   cmake -DCOMPILER=c++ -DROOTS="a;b" -DHEADER=cards/X.h -DEXPECT=found|missing -DWORK_DIR=dir
#     -P this file
# "missing" passes only when the compiler says the header does not exist, so a broken compiler
# or a header with errors of its own does not pass for an enforced layer.
string(MAKE_C_IDENTIFIER "${HEADER}" stem)
set(source "${WORK_DIR}/${stem}_${EXPECT}.cpp")
file(WRITE "${source}" "#include \"${HEADER}\"\n")
set(flags "")
foreach(root ${ROOTS})
  list(APPEND flags "-I${root}")
endforeach()
execute_process(COMMAND ${COMPILER} -std=c++20 -fsyntax-only ${EXTRA_FLAGS} ${flags} "${source}"
  RESULT_VARIABLE result ERROR_VARIABLE errors OUTPUT_QUIET)
if(EXPECT STREQUAL "found")
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${HEADER} should compile in this layer:\n${errors}")
  endif()
elseif(result EQUAL 0 OR NOT errors MATCHES "No such file")
  message(FATAL_ERROR "${HEADER} should be out of this layer's reach:\n${errors}")
endif()
