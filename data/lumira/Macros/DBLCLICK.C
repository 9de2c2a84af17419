// DBLCLICK: run by a double click in the data window of an edit task (the edit option
// DblClickToMacro). The click has put the cursor on the character under the pointer; the word
// there becomes the selection, ready for COPY, CUT or a FIND of it. Copy this file into your own
// macro folder to give the double click another meaning.
void main(void)
{
    VEKSERVICE("CMD", "SELECT WORD");
}
