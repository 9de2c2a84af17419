if (%cursor%) {
}
