switch (%cursor%) {
    case 0:
        break;
    default:
        break;
}
