vantaflux-tape 1abc
end 1
