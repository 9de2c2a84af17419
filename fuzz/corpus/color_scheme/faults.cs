Scheme=odd
Color16=1,2,3Color-1=4,5,6
Color2=300,-4,7
EditText=99,200
BrowseText=5,5
StatusLine=1, 9
Unknown=1,2
