// The page opens on the reader.
startreader();
