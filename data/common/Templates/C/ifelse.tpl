if (%cursor%) {
} else {
}
