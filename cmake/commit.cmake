# Sets KRAVO_COMMIT to the full name of the commit the source is, followed by " with changes not
# committed" when the checkout has any, or to "unknown": from
# cmake/commit.txt when git archive has written the commit there (export-subst in
# .gitattributes), else from git when the source is a checkout.
file(STRINGS ${PROJECT_SOURCE_DIR}/cmake/commit.txt kravo_archived_commit LIMIT_COUNT 1)
if(kravo_archived_commit MATCHES "^[0-9a-f]+$")
  set(KRAVO_COMMIT ${kravo_archived_commit})
else()
  find_package(Git QUIET)
  set(KRAVO_COMMIT unknown)
  if(GIT_FOUND AND EXISTS ${PROJECT_SOURCE_DIR}/.git)
    execute_process(COMMAND ${GIT_EXECUTABLE} rev-parse --verify HEAD
                    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR} OUTPUT_VARIABLE kravo_head
                    OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET RESULT_VARIABLE kravo_git_status)
    if(kravo_git_status EQUAL 0)
      set(KRAVO_COMMIT ${kravo_head})
      # A build of a changed tree is not the commit's: say so wherever the commit is named. The
      # tree is looked at when configuring (tools/release always configures afresh).
      execute_process(COMMAND ${GIT_EXECUTABLE} status --porcelain
                      WORKING_DIRECTORY ${PROJECT_SOURCE_DIR} OUTPUT_VARIABLE kravo_changes
                      ERROR_QUIET)
      if(NOT kravo_changes STREQUAL "")
        string(APPEND KRAVO_COMMIT " with changes not committed")
      endif()
    endif()
    # Configure again when HEAD moves to another commit or branch.
    execute_process(COMMAND ${GIT_EXECUTABLE} rev-parse --absolute-git-dir
                    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR} OUTPUT_VARIABLE kravo_git_dir
                    OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    if(kravo_git_dir)
      set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
                   ${kravo_git_dir}/HEAD)
      execute_process(COMMAND ${GIT_EXECUTABLE} symbolic-ref -q HEAD
                      WORKING_DIRECTORY ${PROJECT_SOURCE_DIR} OUTPUT_VARIABLE kravo_branch
                      OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
      if(kravo_branch AND EXISTS ${kravo_git_dir}/${kravo_branch})
        set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
                     ${kravo_git_dir}/${kravo_branch})
      endif()
    endif()
  endif()
endif()
