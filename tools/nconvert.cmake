# nconvert: the image converter the snapshot starts.
