#pragma once

#include <string_view>
#include <vector>

// Splits one line of a delimited text file into its fields, without copying. A field in
// double quotes runs to its closing quote ("" inside stands for a quote and is left as it is)
// and loses the quotes; blanks and tabs around a field are dropped.
void SplitFields(std::string_view line, char separator, std::vector<std::string_view>& fields);

// The separator of a header row: ';' when it holds more semicolons than commas, else ','.
char GuessSeparator(std::string_view header);
