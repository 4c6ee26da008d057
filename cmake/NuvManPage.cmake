# Writes the nuv-theme manual page from the program's own --help text.
# cmake -DTOOL=path/to/nuv-theme -DOUTPUT=nuv-theme.1 -DVERSION=x.y.z -P NuvManPage.cmake
execute_process(COMMAND ${TOOL} --help OUTPUT_VARIABLE help RESULT_VARIABLE rc)
if(NOT rc EQUAL 0 OR help STREQUAL "")
  message(FATAL_ERROR "${TOOL} --help failed (${rc})")
endif()

# Text that roff must not read as requests or escapes: backslashes, leading dots and quotes.
string(REPLACE "\\" "\\e" help "${help}")
string(REPLACE "-" "\\-" help "${help}")
string(REGEX REPLACE "(^|\n)([.'])" "\\1\\\\&\\2" help "${help}")

string(TIMESTAMP date "%Y-%m-%d" UTC)
file(WRITE ${OUTPUT}
".TH NUV\\-THEME 1 \"${date}\" \"nuv ${VERSION}\" \"User Commands\"
.SH NAME
nuv\\-theme \\- paint, check and edit the simple\\-gradient themes of the Nuv controls
.SH SYNOPSIS
.B nuv\\-theme
.I COMMAND
[\\fIoptions\\fR]
.br
.B nuv\\-theme help
.I COMMAND
.br
.B nuv\\-theme
\\-\\-help | \\-\\-version
.SH DESCRIPTION
Every subcommand, option and exit status, as \\fBnuv\\-theme \\-\\-help\\fR prints them:
.PP
.nf
${help}.fi
")
