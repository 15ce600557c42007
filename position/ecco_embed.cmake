# Writes the ECCO table (INPUT) as one C++ raw string literal into OUTPUT, so the library needs
# no file at run time.
file(READ "${INPUT}" text)
file(WRITE "${OUTPUT}" "R\"ecco_table(${text})ecco_table\"\n")
