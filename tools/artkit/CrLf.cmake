# cmake -DIN=<text> -DOUT=<text> -P CrLf.cmake: copies a text written with LF line ends and
# gives every line a CR LF end, as the help text's indexer expects.
file(READ "${IN}" content)
string(REPLACE "\r\n" "\n" content "${content}")
string(REPLACE "\n" "\r\n" content "${content}")
file(WRITE "${OUT}" "${content}")
