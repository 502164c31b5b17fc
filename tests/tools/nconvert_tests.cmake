# Tests of nconvert.
