vantaflux-tape 2abc
end 1
