#include <stdio.h>

int main(int argc, char *argv[])
{
    %cursor%
    return 0;
}
