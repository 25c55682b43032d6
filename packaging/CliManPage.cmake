# Writes the man page of quillon-cli from its own --help, so the page lists every command the
# installed program has: cmake -DCLI=path/to/quillon-cli -DVERSION=x.y.z -DOUT=quillon-cli.1 -P CliManPage.cmake
execute_process(COMMAND ${CLI} --help OUTPUT_VARIABLE help RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${CLI} --help failed: ${result}")
endif()

# troff: a backslash is "\e", a line starting with "." or "'" would be a request.
function(troff_text text out)
  string(REPLACE "@SEMICOLON@" ";" text "${text}")
  string(REPLACE "\\" "\\e" text "${text}")
  string(REPLACE "-" "\\-" text "${text}")
  string(REGEX REPLACE "^([.'])" "\\\\&\\1" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

set(page ".TH QUILLON-CLI 1 \"December 2026\" \"Quillon ${VERSION}\" \"User Commands\"
.SH NAME
quillon-cli \\- back up, restore, check and update the radio central unit from the command line
.SH SYNOPSIS
.B quillon\\-cli
.I COMMAND
.RI [ ARGUMENTS ]
.br
.B quillon\\-cli
.BR \\-\\-version \" | \" \\-\\-help
.SH DESCRIPTION
.B quillon\\-cli
uses the memory model and the link of
.BR quillon (1)
without a window: scripted backups and restores of the central unit \"Handzentrale Pellworth\",
firmware updates, the environment sensor's image, and checks of the data folder and of image files.
It finds the adapter as the window does (see
.B QUILLON_PORTS
in
.BR quillon (1)).
.SH COMMANDS
")
# Semicolons in the texts must survive the split into a CMake list of lines.
string(REPLACE ";" "@SEMICOLON@" help "${help}")
string(REPLACE "\n" ";" lines "${help}")
set(in_commands FALSE)
foreach(line IN LISTS lines)
  if(line MATCHES "^commands:")
    set(in_commands TRUE)
  elseif(in_commands AND line MATCHES "^      (.*)$")
    troff_text("${CMAKE_MATCH_1}" text)
    string(APPEND page "${text}\n")
  elseif(in_commands AND line MATCHES "^  ([a-z-]+) ?(.*)$")
    troff_text("${CMAKE_MATCH_1}" name)
    troff_text("${CMAKE_MATCH_2}" arguments)
    string(APPEND page ".TP\n.B ${name}\n${arguments}\n.br\n")
  endif()
endforeach()
if(NOT in_commands)
  message(FATAL_ERROR "${CLI} --help lists no commands")
endif()
string(APPEND page ".SH EXIT STATUS
0 on success, 1 on a failure the command reports, 2 on wrong arguments; see each command.
.SH SEE ALSO
.BR quillon (1),
.BR quillon\\-sim (1)
")
file(WRITE ${OUT} "${page}")
