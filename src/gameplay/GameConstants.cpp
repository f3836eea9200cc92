#include "gameplay/GameConstants.hpp"

#include "settings/Language.hpp"

// Looked up when a game starts: the language cannot change during one.
GameConstants::GameConstants()
    : mWrongWordMsgArray{
          Tr("Is That a Word?"),
          Tr("Is That a Word?"),
          Tr("Is That a Word?"),
          Tr("No you can't!"),
          Tr("Alien words not allowed!"),
          Tr("Not in database!"),
          Tr("Martian child?"),
          Tr("Only in your mind!"),
          Tr("Meet your teacher!"),
          Tr("Of course not!"),
          Tr("Are you sure?"),
          Tr("Nooo..!!!"),
          Tr("Drunk or what?"),
          Tr("Alien found, call 911"),
          Tr("You must be joking!"),
          Tr("E.T guy found!"),
          Tr("No way!"),
          Tr("Where is your teacher?"),
          Tr("No, Try again!"),
          Tr("You are wrong!"),
          Tr("Show me your marksheet"),
          Tr("Far-far galaxy word?"),
          Tr("Only in your dreams"),
          Tr("Day dreaming?"),
          Tr("Which english book?"),
          Tr("Naaah!!!"),
          Tr("Short-term memory?"),
          Tr("Kindergarten guy?"),
          Tr("No..No..No..!!"),
          Tr("Seriously?"),
          Tr("In your dreams only"),
          Tr("Ever been to school?"),
      } {}
