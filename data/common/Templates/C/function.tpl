/*
 * Function: %cursor%
 * Purpose:
 * Parameters:
 * Returns:
 */
